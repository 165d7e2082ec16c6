#include "staff/frmSearchEmp.h"

#include "ui_frmSearchEmp.h"

#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "staff/rules/EmployeeSearch.h"
#include "staff/rules/Employees.h"
#include "store/Database.h"
#include "store/StoreError.h"

frmSearchEmp::frmSearchEmp(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSearchEmp>()) {
    m_ui->setupUi(this);
    m_boxes = EmployeeFields::searchDetails(*m_ui);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::ToolWithoutClose,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    // The frame's place stays reserved, so the window keeps its size when it appears.
    QSizePolicy keepPlace = m_ui->fraDetails->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_ui->fraDetails->setSizePolicy(keepPlace);
    connect(m_ui->cmdGo, &QPushButton::clicked, this, &frmSearchEmp::go);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmSearchEmp::viewAll);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->lstEmpName, &QListWidget::itemSelectionChanged, this,
            &frmSearchEmp::showPicked);
    m_ui->cmdGo->setDefault(true);

    m_ui->fraDetails->hide();
    Database::OpenDatabase();
    m_ui->lstEmpName->clear();
}

frmSearchEmp::~frmSearchEmp() = default;

void frmSearchEmp::go() {
    m_ui->lstEmpName->clear();
    m_ui->fraDetails->hide();
    if (m_ui->txtName->text().isEmpty()) {
        Messages::show(QStringLiteral("Enter the name"), QStringLiteral("Error"),
                       QMessageBox::Critical);
        m_ui->txtName->setFocus();
        return;
    }
    findByName();
}

void frmSearchEmp::viewAll() {
    m_ui->lstEmpName->clear();
    findAll();
}

void frmSearchEmp::findByName() {
    m_ui->lblcount->clear();
    try {
        showFound(EmployeeSearch::namesBeginningWith(m_ui->txtName->text()));
    } catch (const store::StoreError& error) {
        Messages::critical(error.cause());
    }
}

void frmSearchEmp::findAll() {
    m_ui->lblcount->clear();
    try {
        showFound(EmployeeSearch::allNames());
    } catch (const store::StoreError& error) {
        Messages::critical(error.cause());
    }
}

void frmSearchEmp::showFound(const QStringList& names) {
    m_ui->lstEmpName->addItems(names);
    if (!names.isEmpty()) {
        m_ui->lblcount->setText(QStringLiteral("Total Matches found %1").arg(names.size()));
        return;
    }
    Messages::show(QStringLiteral("No Match Found"), QStringLiteral("Information"),
                   QMessageBox::Information);
    m_ui->txtName->setFocus();
}

void frmSearchEmp::showPicked() {
    const QList<QListWidgetItem*> picked = m_ui->lstEmpName->selectedItems();
    if (picked.isEmpty())
        return;
    const QString name = picked.first()->text();
    if (const auto employee = Employees::lastMatch(*Database::rsEmployee3, Columns::PresentEmp::Name, name))
        m_boxes.show(*employee);
    m_ui->fraDetails->show();
}
