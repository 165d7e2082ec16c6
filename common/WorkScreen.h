#pragma once

#include <Qt>

class QDialog;
class QWidget;

// How a work screen is got ready as it loads, the same way in every area: right after its
// layout is set up, before the screen fills its controls.
namespace WorkScreen {

// The window frame around the screen.
enum class Frame {
    AsDesigned,         // the frame the screen's layout file gives it
    Dialog,             // a dialog with a title and a close button only
    DialogWithoutClose, // a dialog without a close button (left by its own buttons and Esc)
    Tool,               // a tool window outside the task bar, with a close button
    ToolWithoutClose,   // a tool window outside the task bar, without a close button
};

// How the window's size follows its contents.
enum class Size {
    Free,          // as the layout and the user make it
    FixedByLayout, // always the size the layout asks for
    FixedAtHint,   // fixed at the size the screen has as it loads
};

struct Setup {
    Frame frame = Frame::AsDesigned;
    bool unloadOnClose = true; // the screen is deleted when closed
    bool placed = true;        // sits at Top 3000, Left 3000 in its parent
    bool longTexts = true;     // its text boxes take texts of any length
    Size size = Size::Free;
    bool namedByCaption = false; // controls are named for assistive tools by their captions
};

void prepare(QDialog* screen, const Setup& setup);

// Names each control that a caption label is the buddy of by that caption (without its
// access key), unless it has an accessible name already.
void nameControlsByCaption(QWidget* screen);

} // namespace WorkScreen
