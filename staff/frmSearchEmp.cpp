/*
 * Fills a list with employee names, either those beginning with the typed text or all of them, and
 * shows the details of the one picked. Both searches end in showFound, which hands the names and
 * the boxes concerned to NameSearch::show. Picking an entry runs showPicked, which looks the name
 * up in the shared recordset rsEmployee3 and reveals the details frame.
 */
#include "staff/frmSearchEmp.h"

#include "ui_frmSearchEmp.h"

#include "common/Guarded.h"
#include "common/NameSearch.h"
#include "common/WorkScreen.h"
#include "staff/rules/EmployeeSearch.h"
#include "staff/rules/Employees.h"
#include "store/Database.h"

frmSearchEmp::frmSearchEmp(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSearchEmp>())
{
    m_ui->setupUi(this);
    m_boxes = EmployeeFields::searchDetails(*m_ui);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::ToolWithoutClose,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    // The frame's place stays reserved, so the window keeps its size when it appears.
    QSizePolicy keepPlace = m_ui->fraDetails->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_ui->fraDetails->setSizePolicy(keepPlace);
    connect(m_ui->cmdGo, &QPushButton::clicked, this, guarded(this, &frmSearchEmp::go));
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmSearchEmp::viewAll));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->lstEmpName, &QListWidget::itemSelectionChanged, this,
            guarded(this, &frmSearchEmp::showPicked));
    // Return pressed in the name box then starts the search.
    m_ui->cmdGo->setDefault(true);

    m_ui->fraDetails->hide();
    Database::OpenDatabase();
    m_ui->lstEmpName->clear();
}

frmSearchEmp::~frmSearchEmp() = default;

void frmSearchEmp::go()
{
    m_ui->lstEmpName->clear();
    m_ui->fraDetails->hide();
    // The earlier results are already gone at this point, so when no name was typed the list stays
    // empty and the details stay hidden.
    if (NameSearch::nameTyped(m_ui->txtName))
        findByName();
}

void frmSearchEmp::viewAll()
{
    m_ui->lstEmpName->clear();
    findAll();
}

void frmSearchEmp::findByName()
{
    m_ui->lblcount->clear();
    showFound(EmployeeSearch::namesBeginningWith(m_ui->txtName->text()));
}

void frmSearchEmp::findAll()
{
    m_ui->lblcount->clear();
    showFound(EmployeeSearch::allNames());
}

void frmSearchEmp::showFound(const QStringList& names)
{
    NameSearch::show(names, m_ui->lstEmpName, m_ui->lblcount, m_ui->txtName);
}

void frmSearchEmp::showPicked()
{
    const QList<QListWidgetItem*> picked = m_ui->lstEmpName->selectedItems();
    // The signal also comes when a selection is taken away, and then there is no name to look up.
    if (picked.isEmpty())
        return;
    const QString name = picked.first()->text();
    // A list entry carries only the name, so the lookup goes by the Name column and not by the
    // employee number.
    if (const auto employee =
            Employees::lastMatch(*Database::rsEmployee3, Columns::PresentEmp::Name, name))
        m_boxes.show(*employee);
    m_ui->fraDetails->show();
}
