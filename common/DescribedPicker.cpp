/*
 * Shows a combo box whose entries are IDs with a fuller line for each, and lets the user find an
 * entry by any part of that line. setDescriber() registers a function per kind that returns the
 * lines by ID; attach() creates a Picker for one box with the function registered at that moment,
 * so the registration has to come first. The Picker stores the lines in a property of the box,
 * from which lineOf() feeds the open list, the closed box and the search. The entries themselves
 * stay IDs.
 */
#include "common/DescribedPicker.h"

#include "common/Guarded.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QStringListModel>
#include <QStylePainter>

namespace DescribedPicker {

namespace {

QHash<QString, Describer>& describers()
{
    // Created on first use, so the order in which static objects are set up does not matter to
    // callers.
    static QHash<QString, Describer> all;
    return all;
}

// The lines hang on the box itself, so lineOf() works from the box alone, without its Picker.
const char* const LinesProperty = "describedLines";

QHash<QString, QString> linesOf(const QComboBox* list)
{
    return list->property(LinesProperty).value<QHash<QString, QString>>();
}

// Draws each entry of the open list as its line.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(QComboBox* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = lineOf(m_list, index.row());
    }

private:
    QComboBox* m_list;
};

class Picker : public QObject {
public:
    Picker(QComboBox* list, Describer describer)
        : QObject(list), m_list(list), m_describer(std::move(describer))
    {
        // setItemDelegate takes no ownership; the delegate lives as the box's child.
        list->setItemDelegate(new LineDelegate(list));
        if (list->isEditable()) {
            // A list that takes typed text offers the lines holding what is typed.
            m_completer = new QCompleter(&m_lines, this);
            m_completer->setFilterMode(Qt::MatchContains);
            m_completer->setCaseSensitivity(Qt::CaseInsensitive);
            m_completer->setCompletionMode(QCompleter::PopupCompletion);
            list->setCompleter(m_completer);
            // Queued: the box first takes the line as its text (its own handling of the offer),
            // then the entry replaces it with the ID.
            connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                    &Picker::chooseLine, Qt::QueuedConnection);
        }
        list->installEventFilter(this);
        list->view()->installEventFilter(this);
        list->setAccessibleDescription(QCoreApplication::translate(
            "DescribedPicker", "Type an ID, a name or a room to find it"));
        // Comes last, as it fills the typed-text offer only once m_completer is set.
        reread();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list->view()) {
            if (event->type() == QEvent::Show) {
                Guarded::run(m_list, [this] { reread(); });
                // Lines are longer than the IDs the closed box may be sized for, so the open list
                // is widened to hold them.
                m_list->view()->setMinimumWidth(m_list->view()->sizeHintForColumn(0) + 24);
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn:
            Guarded::run(m_list, [this] { reread(); });
            break;
        case QEvent::Paint:
            if (m_list->isEditable())
                return false;
            paintClosed();
            // Returning true keeps the box from painting itself, which would show the bare ID.
            return true;
        case QEvent::KeyPress:
            // A key used for the search is kept from the box, whose own search would go by the
            // IDs; what find() declines goes on to it.
            return !m_list->isEditable() && find(static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    void reread()
    {
        const QHash<QString, QString> lines = m_describer();
        m_list->setProperty(LinesProperty, QVariant::fromValue(lines));
        if (m_completer) {
            QStringList shown;
            for (int i = 0; i < m_list->count(); ++i)
                shown << lineOf(m_list, i);
            m_lines.setStringList(shown);
        }
        m_list->update();
    }

    // A line chosen from the typed-text offer picks its ID, as choosing it from the list does.
    void chooseLine(const QString& line)
    {
        for (int i = 0; i < m_list->count(); ++i) {
            if (lineOf(m_list, i) != line)
                continue;
            m_list->setCurrentIndex(i);
            m_list->setEditText(m_list->itemText(i));
            // setCurrentIndex does not emit these two, which Qt keeps for choices made by the
            // user, so screens listening to them would miss the pick.
            emit m_list->activated(i);
            emit m_list->textActivated(m_list->itemText(i));
            return;
        }
    }

    void paintClosed()
    {
        QStylePainter painter(m_list);
        QStyleOptionComboBox option;
        option.initFrom(m_list);
        option.editable = false;
        option.frame = m_list->hasFrame();
        option.subControls = QStyle::SC_All;
        // The current entry is drawn as its line; with no entry chosen, the placeholder stands in
        // if there is one.
        if (m_list->currentIndex() >= 0)
            option.currentText = lineOf(m_list, m_list->currentIndex());
        else if (m_list->placeholderText().size())
            option.currentText = m_list->placeholderText();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    // Letters typed within the keyboard's search interval make one search text.
    bool find(const QKeyEvent* key)
    {
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // The clock restarts with each key, so the interval is counted between two keys, not over
        // the whole word.
        if (!m_typing.isValid() || m_typing.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_typing.start();
        m_typed += text;
        // What no line holds starts a new search with the key just typed.
        if (!choose(m_typed.trimmed()) && m_typed != text) {
            m_typed = text;
            choose(m_typed.trimmed());
        }
        return true;
    }

    bool choose(const QString& wanted)
    {
        // A lone space trims to nothing and counts as found, so no new search is started for it.
        if (wanted.isEmpty())
            return true;
        for (int i = 0; i < m_list->count(); ++i) {
            if (!lineOf(m_list, i).contains(wanted, Qt::CaseInsensitive))
                continue;
            // Further letters that still lead to the current entry send no second signal.
            if (i != m_list->currentIndex()) {
                m_list->setCurrentIndex(i);
                emit m_list->activated(i);
                emit m_list->textActivated(m_list->itemText(i));
            }
            return true;
        }
        return false;
    }

    QComboBox* m_list;
    Describer m_describer;
    QStringListModel m_lines;
    // Stays null for a box that takes no typed text; reread() goes by this.
    QCompleter* m_completer = nullptr;
    QString m_typed;
    QElapsedTimer m_typing;
};

} // namespace

void setDescriber(const QString& kind, Describer describer)
{
    describers().insert(kind, std::move(describer));
}

void attach(QComboBox* list, const QString& kind)
{
    const Describer describer = describers().value(kind);
    // Without a describer for its kind the box stays as it was.
    if (!list || !describer)
        return;
    // The box is the Picker's parent and deletes it, so no pointer is kept.
    new Picker(list, describer);
}

QString lineOf(const QComboBox* list, int index)
{
    const QString id = list->itemText(index);
    // An ID the describer gave no line for is shown as it is.
    return linesOf(list).value(id, id);
}

} // namespace DescribedPicker
