#pragma once

#include "core/Money.h"

#include <QDialog>

class QComboBox;
class QIODevice;
class QPrinter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The "Open balances" report: every open account that owes something or is in credit, a page
// at a time, the entries of the account chosen, and a payment taken against it.
class frmOpenBalances : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOpenBalances)

public:
    explicit frmOpenBalances(QWidget* parent = nullptr);

    // Accounts listed on one page.
    static constexpr int PageSize = 25;

    // Every account listed, not only the page on show, with the total: printed or written as
    // CSV for the books.
    bool printOn(QPrinter& printer) const;
    bool writeCsv(QIODevice& device) const;

private:
    void build();
    void showPage();
    void turnPage(int by);
    void showEntries();
    void pay();
    qint64 chosenAccount() const;

    int m_firstRow = 0;
    QTableWidget* m_accounts = nullptr;
    QTableWidget* m_entries = nullptr;
    QLabel* m_page = nullptr;
    QLabel* m_balance = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_method = nullptr;
    QPushButton* m_pay = nullptr;
    QPushButton* m_close = nullptr;
    Money m_shownBalance; // the chosen account's balance as shown
};
