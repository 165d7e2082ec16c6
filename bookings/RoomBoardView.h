#pragma once

#include <QDate>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class RoomBoardModel;

// The room board on the main window: rooms down, days across (today and the next two weeks
// unless scrolled), who keeps each room each night, with a legend. Double-click a free cell to
// book it, a booking to open it; drag a booking to another room or other days.
class RoomBoardView : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoomBoardView)

public:
    static constexpr int DefaultDays = 15;

    explicit RoomBoardView(QWidget* parent = nullptr);

    // Reads the board again for the days on show.
    void refresh();
    void showFrom(const QDate& first);
    QDate firstDay() const { return m_first; }
    RoomBoardModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    // The guest in the house in the current cell stays a night longer or leaves a night sooner
    // (the board's context menu, Ctrl+Right and Ctrl+Left).
    QAction* longerAction() const { return m_longer; }
    QAction* shorterAction() const { return m_shorter; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openCell(const QModelIndex& index);
    void move(qint64 bookingId, qint64 version, const QString& roomType, const QString& roomNo,
              const QDate& arrival, const QDate& departure);
    QWidget* legend();
    void changeStay(int nights);

    RoomBoardModel* m_model;
    QTableView* m_table;
    QDateEdit* m_from;
    QLabel* m_summary;
    QTimer* m_refreshTimer;
    QAction* m_longer;
    QAction* m_shorter;
    QDate m_first;
};
