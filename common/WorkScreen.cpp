/*
 * Applies a Setup to a dialog step by step: closing behaviour, frame, text limits, size, names and
 * place. It works on the controls and layout that exist at the call, so those must be made first.
 */
#include "common/WorkScreen.h"

#include "common/TextBoxes.h"
#include "common/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>

namespace WorkScreen {

namespace {

Qt::WindowFlags flagsFor(Frame frame)
{
    // CustomizeWindowHint switches off the default title bar buttons, so a close button appears
    // only where its hint is added.
    const Qt::WindowFlags titleOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (frame) {
    case Frame::Dialog:
        return Qt::Dialog | titleOnly | Qt::WindowCloseButtonHint;
    case Frame::DialogWithoutClose:
        return Qt::Dialog | titleOnly;
    case Frame::Tool:
        return Qt::Tool | titleOnly | Qt::WindowCloseButtonHint;
    case Frame::ToolWithoutClose:
        return Qt::Tool | titleOnly;
    case Frame::AsDesigned:
        break;
    }
    return {};
}

} // namespace

void prepare(QDialog* screen, const Setup& setup)
{
    // The dialog deletes itself on closing; a plain pointer kept to it dangles from then on.
    if (setup.unloadOnClose)
        screen->setAttribute(Qt::WA_DeleteOnClose);
    // Changing the flags of a visible window hides it, so this belongs before the first show.
    if (setup.frame != Frame::AsDesigned)
        screen->setWindowFlags(flagsFor(setup.frame));
    if (setup.longTexts)
        TextBoxes::acceptLongTexts(screen);
    if (setup.size == Size::FixedByLayout && screen->layout())
        screen->layout()->setSizeConstraint(QLayout::SetFixedSize);
    else if (setup.size == Size::FixedAtHint)
        screen->setFixedSize(screen->sizeHint());
    if (setup.namedByCaption)
        nameControlsByCaption(screen);
    if (setup.placed)
        Twips::placeWorkScreen(screen);
}

void nameControlsByCaption(QWidget* screen)
{
    for (QLabel* caption : screen->findChildren<QLabel*>()) {
        QWidget* control = caption->buddy();
        if (control && control->accessibleName().isEmpty())
            control->setAccessibleName(caption->text().remove(QLatin1Char('&')));
    }
}

} // namespace WorkScreen
