/*
 * Holds the colour schemes and applies one to the application's palettes. ApplySkin() notes the
 * menu colour, sets the general palette and the menu palettes, then emits applied() through the
 * shared notifier; listeners read the new colour back with menuColour().
 */
#include "shell/ModSkin.h"

#include <QApplication>
#include <QPalette>

#include <optional>

namespace ModSkin {

namespace {
// Empty until a scheme is first applied, which lets menuColour() tell "none yet" from a real
// colour.
std::optional<QColor>& appliedMenuColour()
{
    static std::optional<QColor> colour;
    return colour;
}
} // namespace

const std::array<Scheme, 7>& schemes()
{
    // After the caption come the menu, button face, shadow and highlight colours. Only scheme 0
    // has a menu colour that differs from its button face. A scheme's place is its number, and
    // frmMDI lists its skin entries in this same order.
    static const std::array<Scheme, 7> all{{
        {"Default", {239, 238, 224}, {240, 240, 224}, {216, 210, 189}, {255, 255, 255}},
        {"Mac Grey", {235, 235, 235}, {235, 235, 235}, {186, 186, 186}, {255, 255, 255}},
        {"XP Blue", {211, 229, 251}, {211, 229, 251}, {139, 188, 254}, {255, 255, 255}},
        {"Cool Green", {217, 238, 205}, {217, 238, 205}, {149, 207, 114}, {255, 255, 255}},
        {"Light Violet", {220, 220, 223}, {220, 220, 223}, {185, 191, 199}, {235, 244, 255}},
        {"Light Brown", {218, 214, 206}, {218, 214, 206}, {167, 163, 155}, {235, 231, 223}},
        {"Win Classic", {212, 208, 200}, {212, 208, 200}, {128, 128, 128}, {255, 255, 255}},
    }};
    return all;
}

const std::array<int, 7>& menuOrder()
{
    // Each number from 0 to 6 stands here once; the list begins Default, XP Blue, Win Classic.
    static const std::array<int, 7> order{0, 2, 6, 1, 4, 5, 3};
    return order;
}

void ApplySkin(int scheme)
{
    if (scheme < 0 || scheme >= static_cast<int>(schemes().size()))
        return;
    const Scheme& s = schemes()[static_cast<std::size_t>(scheme)];
    // Stored before applied() is emitted, because the windows that listen ask menuColour() at
    // once.
    appliedMenuColour() = s.menu;

    QPalette palette = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, s.buttonFace);
        palette.setColor(group, QPalette::Window, s.buttonFace);
        palette.setColor(group, QPalette::Dark, s.buttonShadow);
        palette.setColor(group, QPalette::Mid, s.buttonShadow);
        palette.setColor(group, QPalette::Light, s.buttonHighlight);
        palette.setColor(group, QPalette::Midlight, s.buttonHighlight);
    }
    QApplication::setPalette(palette);

    QPalette menus = palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        menus.setColor(group, QPalette::Window, s.menu);
        menus.setColor(group, QPalette::Button, s.menu);
    }
    // The menu palettes must follow the general one: setting a palette without a class name
    // overrides those set earlier for single classes.
    QApplication::setPalette(menus, "QMenu");
    QApplication::setPalette(menus, "QMenuBar");
    emit notifier().applied();
}

Notifier& notifier()
{
    static Notifier instance;
    return instance;
}

QColor menuColour()
{
    // Before any scheme is applied, the desktop's own window colour serves.
    return appliedMenuColour().value_or(QApplication::palette().color(QPalette::Window));
}

} // namespace ModSkin
