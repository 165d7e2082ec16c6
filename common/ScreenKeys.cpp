/*
 * Gives a screen its keyboard behaviour from a table row looked up by the screen's object name.
 * prepare resolves the names in the row to child widgets and wires the default button, Return in
 * single boxes, the shortcuts, the pickers and the required marks. It then adds what needs no row:
 * the close shortcut, the passing over of read-only boxes and the Tab setting of lists. A name
 * that finds no widget of the expected type yields null, and the button, box and shortcut steps
 * skip it. Two event filters, owned by the screen, do their work later as keys and focus arrive.
 */
#include "common/ScreenKeys.h"

#include "common/DescribedPicker.h"
#include "common/DiscardGuard.h"
#include "common/FieldMark.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextEdit>

namespace ScreenKeys {

// One row per screen; a field left out of a row keeps the default of Keys. Screen and widget names
// are matched exactly, letter case and spelling included, so renaming a widget means changing its
// row. The list is built once and kept, so the pointers find hands out stay valid.
const QList<Keys>& table()
{
    static const QList<Keys> keys{
        {.screen = "frmcheckIn",
         .enter = "cmdAdd",
         .leave = {"cmdCancel"},
         .required = {"txtname", "txtaddress", "txtcity", "txtState", "txtCountry", "txtcompany",
                      "txtdesignation", "txttelephone", "cboRoomType", "cboRoomNo", "txtadvance"}},
        {.screen = "frmreservations",
         .enter = "cmdAdd",
         .leave = {"cmdCancel"},
         .required = {"txtname", "txtaddress", "txtcity", "txtState", "txtCountry", "txtcompany",
                      "txtdesignation", "txttelephone", "cboRoomType", "cboRoomNo", "txtadvance"}},
        {.screen = "frmEditGuest",
         .enter = "cmdUpdate",
         .leave = {"cmdCancel"},
         .pickers = {{"cboGuID", "guest"}}},
        {.screen = "frmCheckOut", .leave = {"cmdCancel"}, .pickers = {{"cboGuID", "guest"}}},
        {.screen = "frmSearchGuest",
         .enter = "cmdGo",
         .leave = {"cmdCancel"},
         .find = "txtName",
         .asksBeforeDiscarding = false},
        {.screen = "frmStatus", .enter = "cmdcloase", .leave = {"cmdcloase"}},
        {.screen = "frmCharges", .enter = "cmdClose", .leave = {"cmdClose"}},
        {.screen = "frmChangeRate", .enter = "cmdChange", .leave = {"cmdcancel"}},
        {.screen = "frmRatePlans", .leave = {"cmdClose"}, .asksBeforeDiscarding = false},
        {.screen = "frmGuestPayment",
         .enter = "Command1",
         .leave = {"Command2"},
         .required = {"Combo1", "Combo2", "Text3"},
         .pickers = {{"Combo1", "guest"}}},
        {.screen = "frmBar",
         .enterInBox = {{"Text1", "Command1"}, {"Text2", "Command4"}},
         .leave = {"Command3"},
         .asksBeforeDiscarding = false,
         .pickers = {{"Combo3", "guest"}}},
        {.screen = "BarSettings", .enter = "Command1", .leave = {"Command3"}},
        {.screen = "frmFolio",
         .enterInBox = {{"txtDescription", "cmdPost"}, {"txtAmount", "cmdPost"}},
         .leave = {"cmdClose"},
         .required = {"txtDescription", "txtAmount"},
         .pickers = {{"cboGuID", "guest"}}},
        {.screen = "frmCashierReport",
         .enterInBox = {{"txtCashCounted", "cmdCloseShift"}},
         .leave = {"cmdClose"},
         .asksBeforeDiscarding = false},
        {.screen = "frmCashierRights", .enter = "cmdSave", .leave = {"cmdClose"}},
        {.screen = "frmInvoices",
         .enter = "cmdSearch",
         .leave = {"cmdClose"},
         .find = "txtSearch",
         .asksBeforeDiscarding = false},
        {.screen = "frmDocument",
         .enter = "cmdClose",
         .leave = {"cmdClose"},
         .print = "cmdPrint",
         .asksBeforeDiscarding = false},
        {.screen = "frmReport",
         .enterInBox = {{"Text1", "Command1"}},
         .leave = {"Command3"},
         .print = "Command4",
         .find = "Text1",
         .asksBeforeDiscarding = false},
        {.screen = "frmEmployeeAdd",
         .enter = "cmdAdd",
         .leave = {"cmdCancel"},
         .required = {"txtemployeename", "txtaddress", "txtcity", "txtstate", "txtpin", "txtphone",
                      "txteduqualification", "cboDepartment", "txtExp"}},
        {.screen = "frmEditemployee",
         .enter = "cmdSave",
         .leave = {"cmdCancel"},
         .pickers = {{"cboID", "employee"}}},
        {.screen = "frmDeleteEmployee", .leave = {"cmdCancel"}, .pickers = {{"cboID", "employee"}}},
        {.screen = "frmSearchEmp",
         .enter = "cmdGo",
         .leave = {"cmdCancel"},
         .find = "txtName",
         .asksBeforeDiscarding = false},
        {.screen = "frmPayroll",
         .enter = "Command1",
         .leave = {"Command2"},
         .required = {"Combo1", "Combo2", "Text1", "Text2", "Text4", "Text5"},
         .pickers = {{"Combo1", "employee"}}},
        {.screen = "rptEmpReport", .enter = "Command1"},
        {.screen = "frmCompany", .enter = "Command1", .leave = {"Command2"}},
        {.screen = "frmBackup", .enter = "cmdSave", .leave = {"cmdCancel"}},
        {.screen = "frmAddUser",
         .enter = "Command1",
         .leave = {"Command2"},
         .required = {"Text1", "Text2", "Text3"}},
        {.screen = "frmChangePassword",
         .enter = "cmdchange",
         .leave = {"cmdcancel"},
         .required = {"txtoldpassword", "txtnewpassword", "txtconfirmpassword"}},
        {.screen = "frmEditUser", .enter = "cmdSave", .leave = {"cmdCancel"}},
        {.screen = "frmResetPassword", .enter = "cmdReset", .leave = {"cmdCancel"}},
        {.screen = "frmViewUsers", .leave = {"Command1"}},
        {.screen = "frmAbout", .enter = "cmdOK"},
        {.screen = "frmBooking", .enter = "cmdSave", .leave = {"cmdClose"}},
        {.screen = "frmTodayLists", .leave = {"cmdClose"}, .print = "cmdPrint"},
        {.screen = "frmRoomStatus", .leave = {"cmdClose"}},
    };
    return keys;
}

// The platform's own bindings come first and the fallback is added only when they lack it. Where
// the platform binds nothing to Close, the result is just Ctrl+W; where it already lists Ctrl+W,
// nothing is added twice.
QList<QKeySequence> standard(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(fallback))
        keys.append(fallback);
    return keys;
}

// Null for a screen without a row, for which prepare skips the steps driven by the table.
const Keys* find(const QString& screenName)
{
    for (const Keys& keys : table())
        if (screenName == QLatin1String(keys.screen))
            return &keys;
    return nullptr;
}

namespace {

// Searches the whole tree under the screen. Null comes back for a null name, for a missing widget
// and for one that is not a T.
template <typename T>
T* named(QWidget* screen, const char* name)
{
    return name ? screen->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// QTextBrowser derives from QTextEdit and is read-only by default, so it has to be sorted out
// before the casts that follow.
bool isReadOnlyBox(const QWidget* widget)
{
    // A document shown to be read (an invoice, a receipt) is scrolled with the keys: it keeps
    // its place in the Tab order.
    if (qobject_cast<const QTextBrowser*>(widget))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->isReadOnly();
    return false;
}

// The policy is compared with the whole flag: Qt::StrongFocus (11) contains TabFocus (1) and
// passes, Qt::ClickFocus (2) gives 0 and fails.
bool takesTabFocus(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !isReadOnlyBox(widget);
}

// Boxes that only show a value stay out of the Tab order (a figure typed into one would be
// lost), whether they are read-only from the start or become so later: Tab goes on to the
// next box that takes input. A click still selects their text for copying.
class ReadOnlyPasser : public QObject {
public:
    explicit ReadOnlyPasser(QWidget* screen) : QObject(screen), m_screen(screen)
    {
        // Writable boxes get the filter too, because the read-only state is checked at each focus
        // change. Boxes added after this are not watched.
        for (QWidget* box : screen->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) ||
                qobject_cast<QTextEdit*>(box))
                box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* box = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus from a click, a shortcut or the program stays in the box; only Tab and Shift+Tab
        // pass on.
        if (!isReadOnlyBox(box) ||
            (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        const bool forward = reason == Qt::TabFocusReason;
        // The focus chain is a ring, so the walk ends when it comes back to the box. If nothing
        // else takes input, the focus stays where it is.
        for (QWidget* next = forward ? box->nextInFocusChain() : box->previousInFocusChain();
             next && next != box;
             next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
            // Leaves out the screen itself and widgets that belong to another window. Comparing
            // with window() needs the screen to be a top-level window, which Navigator sees to
            // before it calls prepare.
            if (next->window() == m_screen && next != m_screen && takesTabFocus(next)) {
                next->setFocus(reason);
                break;
            }
        }
        return false;
    }

private:
    QWidget* m_screen;
};

// Return in a list that takes typed text chooses the typed entry, and in a list of rows opens
// the row: the list does that, and the key goes no further, to the screen's main button.
class ReturnStaysInLists : public QObject {
public:
    explicit ReturnStaysInLists(QWidget* screen) : QObject(screen)
    {
        // A list without typed text is left alone, so Return in it still reaches the default
        // button.
        for (QComboBox* list : screen->findChildren<QComboBox*>())
            if (list->isEditable())
                list->installEventFilter(this);
        for (QAbstractItemView* rows : screen->findChildren<QAbstractItemView*>())
            rows->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Calling event() directly bypasses event filters, so this filter is not entered again for
        // the same key.
        watched->event(event); // the list's own handling of the key (public on QObject)
        // Both steps are needed. Returning true keeps the list from getting the key a second time,
        // and accepting it keeps Qt from offering it to the parent widgets, up to a dialog that
        // would press its default button.
        event->accept();
        return true;
    }
};

} // namespace

// Meant to run once per screen, after its widgets exist, as Navigator does on creation: children
// added later get none of this, and a second call would add the same shortcuts twice, which Qt
// reports as ambiguous instead of activating.
void prepare(QWidget* screen)
{
    const Keys* keys = find(screen->objectName());
    QList<QAbstractButton*> leaveButtons;
    if (keys) {
        if (auto* enter = named<QPushButton>(screen, keys->enter)) {
            enter->setDefault(true);
            new ReturnStaysInLists(screen);
        } else {
            // A dialog would otherwise make its first button the default one as it shows, and
            // Return in any box would press it (on check-out, the check-out). Buttons are
            // then pressed with Space or their access keys.
            for (QPushButton* button : screen->findChildren<QPushButton*>())
                button->setAutoDefault(false);
        }
        // Return in one box presses one button, apart from the screen's main button: on frmBar,
        // Text1 goes to Command1 and Text2 to Command4.
        for (const EnterInBox& pair : keys->enterInBox) {
            auto* box = named<QLineEdit>(screen, pair.box);
            auto* button = named<QPushButton>(screen, pair.button);
            if (box && button)
                QObject::connect(box, &QLineEdit::returnPressed, button, [button] {
                    // click() itself ignores a disabled button but not a hidden one, so visibility
                    // has to be tested here.
                    if (button->isVisible() && button->isEnabled())
                        button->click();
                });
        }
        // Collected for the DiscardGuard below, which gets an empty list when the screen has no
        // row.
        for (const char* name : keys->leave)
            if (auto* button = named<QAbstractButton>(screen, name))
                leaveButtons << button;
        if (auto* print = named<QAbstractButton>(screen, keys->print)) {
            auto* shortcut = new QShortcut(screen);
            shortcut->setKeys(standard(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)));
            QObject::connect(shortcut, &QShortcut::activated, print, [print] {
                if (print->isVisible() && print->isEnabled())
                    print->click();
            });
        }
        // The target may be a widget of any kind. The shortcut focus reason is one that
        // ReadOnlyPasser ignores.
        if (auto* box = named<QWidget>(screen, keys->find)) {
            auto* shortcut = new QShortcut(screen);
            shortcut->setKeys(standard(QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F)));
            QObject::connect(shortcut, &QShortcut::activated, box,
                             [box] { box->setFocus(Qt::ShortcutFocusReason); });
        }
        for (const Picker& picker : keys->pickers)
            DescribedPicker::attach(named<QComboBox>(screen, picker.list),
                                    QString::fromLatin1(picker.kind));
        for (const char* name : keys->required)
            if (auto* box = named<QWidget>(screen, name))
                FieldMark::markRequired(box);
    }
    // Given to screens with and without a row. It goes through QWidget::close, so a close event is
    // sent just as for the window's own close button.
    auto* close = new QShortcut(screen);
    close->setKeys(standard(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)));
    QObject::connect(close, &QShortcut::activated, screen, &QWidget::close);
    // A screen without a row gets the guard as well; a row can opt out, as those of the search
    // screens do.
    if (!keys || keys->asksBeforeDiscarding)
        new DiscardGuard(screen, leaveButtons);
    new ReadOnlyPasser(screen);
    // Tab leaves a list of rows for the next control rather than walking its cells: the list
    // is one stop in the reading order, and the arrow keys move within it.
    for (QAbstractItemView* rows : screen->findChildren<QAbstractItemView*>())
        if (rows->editTriggers() == QAbstractItemView::NoEditTriggers)
            rows->setTabKeyNavigation(false);
}

} // namespace ScreenKeys
