#include "staff/frmSearchEmp.h"

#include "ui_frmSearchEmp.h"

#include "common/Guarded.h"
#include "common/NameSearch.h"
#include "common/Twips.h"
#include "staff/StaffForms.h"
#include "staff/rules/EmployeeSearch.h"
#include "staff/rules/Employees.h"
#include "store/Database.h"

frmSearchEmp::frmSearchEmp(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSearchEmp>()) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    StaffForms::frameWorkScreen(this, false);
    // The frame's place stays reserved, so the window keeps its size when it appears.
    QSizePolicy keepPlace = m_ui->fraDetails->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_ui->fraDetails->setSizePolicy(keepPlace);
    connect(m_ui->cmdGo, &QPushButton::clicked, this, guarded(this, &frmSearchEmp::cmdGoClick));
    connect(m_ui->Command1, &QPushButton::clicked, this,
            guarded(this, &frmSearchEmp::Command1Click));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->lstEmpName, &QListWidget::itemSelectionChanged, this,
            guarded(this, &frmSearchEmp::lstEmpNameChanged));
    m_ui->cmdGo->setDefault(true);

    m_ui->fraDetails->hide();
    Twips::placeWorkScreen(this);
    Database::OpenDatabase();
    m_ui->lstEmpName->clear();
}

frmSearchEmp::~frmSearchEmp() = default;

void frmSearchEmp::cmdGoClick() {
    m_ui->lstEmpName->clear();
    m_ui->fraDetails->hide();
    if (NameSearch::nameTyped(m_ui->txtName))
        FindX();
}

void frmSearchEmp::Command1Click() {
    m_ui->lstEmpName->clear();
    FindAll();
}

void frmSearchEmp::FindX() {
    m_ui->lblcount->clear();
    showFound(EmployeeSearch::namesBeginningWith(m_ui->txtName->text()));
}

void frmSearchEmp::FindAll() {
    m_ui->lblcount->clear();
    showFound(EmployeeSearch::allNames());
}

void frmSearchEmp::showFound(const QStringList& names) {
    NameSearch::show(names, m_ui->lstEmpName, m_ui->lblcount, m_ui->txtName);
}

void frmSearchEmp::lstEmpNameChanged() {
    const QList<QListWidgetItem*> picked = m_ui->lstEmpName->selectedItems();
    if (picked.isEmpty())
        return;
    const QString name = picked.first()->text();
    if (const auto employee = Employees::lastMatch(*Database::rsEmployee3, 1, name))
        StaffForms::fill(this, StaffForms::searchDetailBoxes(), *employee);
    m_ui->fraDetails->show();
}
