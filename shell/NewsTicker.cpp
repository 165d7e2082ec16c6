/*
 * Scrolls the Ticker messages upward through a band, one label at a time. load() rebuilds the
 * labels from the table, all hidden, and step(), called by a timer, moves the current label and
 * passes on to the next when it has left the band. m_index points into m_labels, so the two are
 * always reset together.
 */
#include "shell/NewsTicker.h"

#include "common/Twips.h"
#include "core/Clock.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

NewsTicker::NewsTicker(QFrame* band, QLabel* first, QObject* parent)
    : QObject(parent), m_band(band), m_first(first)
{
}

void NewsTicker::fitToBand(QLabel* label) const
{
    // One margin of 120 twips is kept on each side. The floor of 1 covers a band not yet laid out,
    // which may be narrower than both margins.
    const int width = std::max(1, m_band->width() - 2 * Twips::toPixels(120, m_band));
    // The minimum width is compared too, so that a label which merely happens to have this width
    // is not taken for one already fitted.
    if (label->width() == width && label->minimumWidth() == width)
        return;
    label->setFixedWidth(width);
    label->setFixedHeight(std::max(label->heightForWidth(width), label->sizeHint().height()));
}

void NewsTicker::placeAtStart(QLabel* label) const
{
    fitToBand(label);
    label->move(Twips::toPixels(120, m_band), Twips::toPixels(240, m_band));
}

void NewsTicker::load()
{
    if (!Database::rsTicker) {
        // The store was released (a restore that could not open it again): the band keeps its
        // messages and tries again at the next minute.
        try {
            Database::OpenDatabase();
        } catch (const store::StoreError&) {
            // Noting the minute here keeps step() from trying the store again on every tick.
            m_minute = Clock::now().time().minute();
            return;
        }
    }
    // The first label belongs to the band and is the pattern for the others, so it is emptied and
    // used again, never deleted.
    for (QLabel* label : std::as_const(m_labels))
        if (label != m_first)
            delete label;
    m_labels.clear();
    m_first->hide();
    m_first->clear();

    auto& rows = *Database::rsTicker;
    rows.requery();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QLabel* label = m_labels.isEmpty() ? m_first : new QLabel(m_band);
        if (label != m_first) {
            label->setObjectName(m_first->objectName());
            label->setFont(m_first->font());
            label->setPalette(m_first->palette());
            label->setWordWrap(true);
        }
        label->setText(rows.text(QStringLiteral("msgTitle")) + QLatin1Char('\n') +
                       rows.text(QStringLiteral("msgText")));
        label->hide();
        placeAtStart(label);
        m_labels.append(label);
    }
    m_index = 0;
    m_minute = Clock::now().time().minute();
}

void NewsTicker::step()
{
    // m_minute is empty until load() has run, and an empty value differs from every minute, so a
    // first step without a load reads the rows itself.
    if (m_minute != Clock::now().time().minute())
        load();
    if (m_labels.isEmpty())
        return; // an empty table leaves the band empty

    QLabel* label = m_labels.at(m_index);
    // The band gets its width only once the main window is laid out, after the messages load.
    fitToBand(label);
    label->raise();
    label->show();
    // The floor of one pixel keeps the text moving where 15 twips would round to nothing.
    label->move(label->x(), label->y() - std::max(1, Twips::toPixels(15, m_band)));
    // The label is out of sight once its bottom edge is above the band's top: a label 40 high goes
    // at -41.
    if (label->y() < -label->height()) {
        label->hide();
        // Wraps round: after the last of three messages, (2 + 1) % 3 is 0. A single message
        // follows itself.
        m_index = (m_index + 1) % static_cast<int>(m_labels.size());
        QLabel* next = m_labels.at(m_index);
        placeAtStart(next);
        next->show();
    }
}
