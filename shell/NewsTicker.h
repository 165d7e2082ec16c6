#pragma once

#include <QList>
#include <QObject>

#include <optional>

class QFrame;
class QLabel;

// The news band of the main window's header: one label per Ticker row, scrolled up one at a
// time; the rows are read again whenever the minute of the clock changes.
class NewsTicker : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewsTicker)

public:
    // `first` is the band's own first message label; further labels are made as needed.
    NewsTicker(QFrame* band, QLabel* first, QObject* parent = nullptr);

    // Reads the Ticker rows afresh and starts again with the first message.
    void load();
    // One tick of the ticker timer.
    void step();

    QList<QLabel*> labels() const { return m_labels; }
    int current() const { return m_index; }

private:
    // Sizes the label to the band's width and the height its wrapped text needs.
    void fitToBand(QLabel* label) const;
    void placeAtStart(QLabel* label) const;

    QFrame* m_band;
    QLabel* m_first;
    QList<QLabel*> m_labels; // one per message now loaded, in table order
    int m_index = 0;
    std::optional<int> m_minute;
};
