#pragma once

#include "../support/TestWorld.h"

#include "common/Navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStringList>

// The test world with the staff screens closed before it goes: each window is deleted once,
// with the windows it owns (list pop-ups, the report over its chooser).
class StaffTestWorld : public TestWorld {
public:
    ~StaffTestWorld()
    {
        Navigator::closeAll();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget>& w : windows) {
            if (w && !w->parentWidget())
                delete w.data();
        }
    }
};

// Rows for the staff tests, written straight into the file.
namespace StaffWorld {

// An employee row; the other columns are made from the name so that each is recognisable.
inline void addEmployee(const StaffTestWorld& world, const QString& empId, const QString& name,
                        const QString& address = QStringLiteral("1 High Street"))
{
    world.exec(
        QStringLiteral("INSERT INTO PresentEmp_Table VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {empId, name, address, QStringLiteral("Leeds"), QStringLiteral("Yorkshire"),
         QStringLiteral("LS1"), QStringLiteral("0113 496"), QStringLiteral("3/2/2009"),
         QStringLiteral("BA ") + name, QStringLiteral("Porter"), QStringLiteral("House Keeping"),
         QStringLiteral("Years of ") + name});
}

// A payroll row of an employee and month with the given net pay.
inline void addPayroll(const StaffTestWorld& world, const QString& table, const QString& empId,
                       const QString& month, const QString& net)
{
    world.exec(QStringLiteral("INSERT INTO %1 VALUES (?, 'N', 'D', 'P', ?, '160', '12.5', '2000', "
                              "'300', '150', '2450', '100', '100', ?, '2009-07-01', 'clerk')")
                   .arg(table),
               {empId, month, net});
}

// What a user's pick of an entry of a list does.
inline void pick(QComboBox* list, const QString& entry)
{
    const int index = list->findText(entry);
    if (index < 0)
        qFatal("%s is not in the list %s", qPrintable(entry), qPrintable(list->objectName()));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace StaffWorld
