/*
 * Runs the rate-change dialog: choosing a room type shows its present rate and opens the rate box,
 * and typing there enables the change button. The button's handler asks about guests at another
 * rate, hands the change to Rates and reports the result. The present-rate label is also input,
 * because its text goes along with each change.
 */
#include "frontdesk/frmChangeRate.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "frontdesk/ScreenSupport.h"
#include "frontdesk/rules/Rates.h"
#include "store/Database.h"
#include "ui_frmChangeRate.h"

#include <QRegularExpressionValidator>

namespace {
// The rate box takes digits only: no sign, point or blank.
const QRegularExpression Digits(QStringLiteral("[0-9]*"));
} // namespace

frmChangeRate::frmChangeRate(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmChangeRate>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    Database::OpenDatabase();
    m_ui->lblPresentRate->hide();
    m_ui->cmdChange->setEnabled(false);
    m_ui->txtChangeRate->setReadOnly(true);
    // The pattern matches an empty text too, so an emptied box can still reach Rates::change.
    m_ui->txtChangeRate->setValidator(new QRegularExpressionValidator(Digits, this));

    const auto& types = RoomTypes::all();
    // The buttons stand in the order of RoomTypes::all(), here and in chosenType(); the index
    // alone ties a button to its type, and there must be a button for each type.
    QRadioButton* const options[] = {m_ui->opnSingleRoom, m_ui->opnDoubleRoom, m_ui->opnSuiteRoom,
                                     m_ui->opnDeluxeSuite};
    for (size_t i = 0; i < types.size(); ++i) {
        const RoomTypes::RoomType& type = types[i];
        // The handler keeps a reference to the list's element, so that list must outlive the
        // dialog.
        connect(options[i], &QRadioButton::toggled, this, guarded(this, [this, &type](bool chosen) {
                    // Moving from one option to another toggles both buttons; only the one
                    // switched on counts.
                    if (chosen)
                        chooseType(type);
                }));
    }
    // Shown again: the present rate as the file holds it now.
    ShownAgain::reload(this, [this] {
        if (const RoomTypes::RoomType* type = chosenType())
            m_ui->lblPresentRate->setText(Rates::latestRate(*type));
    });
    connect(m_ui->txtChangeRate, &QLineEdit::textChanged, this,
            [this] { m_ui->cmdChange->setEnabled(true); });
    connect(m_ui->cmdChange, &QPushButton::clicked, this, guarded(this, &frmChangeRate::change));
    connect(m_ui->cmdcancel, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where the Ui class is complete, as unique_ptr needs that to delete it.
frmChangeRate::~frmChangeRate() = default;

// Null when no button is checked, which the callers test for.
const RoomTypes::RoomType* frmChangeRate::chosenType() const
{
    const QRadioButton* const options[] = {m_ui->opnSingleRoom, m_ui->opnDoubleRoom,
                                           m_ui->opnSuiteRoom, m_ui->opnDeluxeSuite};
    for (size_t i = 0; i < RoomTypes::all().size(); ++i)
        if (options[i]->isChecked())
            return &RoomTypes::all()[i];
    return nullptr;
}

void frmChangeRate::chooseType(const RoomTypes::RoomType& type)
{
    // Read before any control is touched, so an exception here leaves the screen as it was.
    const QString present = Rates::latestRate(type);
    m_ui->txtChangeRate->clear();
    m_ui->lblPresentRate->show();
    m_ui->lblPresentRate->setText(present);
    m_ui->txtChangeRate->setReadOnly(false);
}

void frmChangeRate::change()
{
    const RoomTypes::RoomType* type = chosenType();
    if (!type)
        return;
    const QString newRate = m_ui->txtChangeRate->text();
    // The guests in the house keep the rate agreed with them unless the clerk says otherwise.
    bool toGuestsInHouse = false;
    // With no guests at another rate there is no question and the flag stays false. With 3, the
    // clerk is asked, and only a yes applies the new rate to them.
    if (const int guests = Rates::guestsAtOtherRate(*type, newRate); guests > 0)
        toGuestsInHouse = Messages::confirm(
            tr("%n guest(s) in the house in a %1 keep the rate agreed with them. Apply the new "
               "rate to them too, from tonight?",
               nullptr, guests)
                .arg(type->text),
            tr("Change Rate"), QMessageBox::Question);
    // The rate on show is passed with the new one. After a Changed refusal the label is read
    // afresh, so the next press sends the current figure.
    const store::ActionResult result =
        Rates::change(*type, newRate, m_ui->lblPresentRate->text(), toGuestsInHouse);
    if (!ScreenSupport::reportUnlessDone(this, result, QMessageBox::Warning)) {
        if (result.refusal == store::Refusal::Changed)
            m_ui->lblPresentRate->setText(Rates::latestRate(*type));
        m_ui->txtChangeRate->setFocus();
        return;
    }
    // Read back rather than copied from the box, since the next change passes this text as the
    // present rate.
    m_ui->lblPresentRate->setText(Rates::latestRate(*type));
    Messages::show(tr("Rate is changed Successfully"));
}
