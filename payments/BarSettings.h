#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Ui {
class BarSettings;
}

// Shows the price of a drink and records the price of a drink that has none yet; one row per
// drink category.
class BarSettings : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarSettings)

public:
    explicit BarSettings(QWidget* parent = nullptr);
    ~BarSettings() override;

private:
    struct Row {
        QRadioButton* caption;
        QComboBox* drinks;
        QLabel* price;
        QLineEdit* newPrice;
    };

    void fillDrinkLists();
    void showPrice(const Row& row);
    void savePrice();
    void blank();
    void cancel();

    std::unique_ptr<Ui::BarSettings> m_ui;
    std::array<Row, 4> m_rows{};
};
