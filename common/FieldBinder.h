#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

// The text of a box, whether a line or a multi-line text box; other widgets hold none.
namespace BoxText {
QString get(const QWidget* box);
void set(QWidget* box, const QString& text);
void setReadOnly(QWidget* box, bool readOnly);
} // namespace BoxText

// Binds a screen's text boxes to the text fields of a record: each box (from the screen's
// typed controls) shows one field.
template <typename Record>
class FieldBinder {
public:
    struct Binding {
        QWidget* box;
        QString Record::*field;
    };

    FieldBinder() = default;
    FieldBinder(std::initializer_list<Binding> bindings) : m_bindings(bindings) {}

    // This binder's boxes followed by another's.
    FieldBinder with(const FieldBinder& more) const
    {
        FieldBinder joined = *this;
        joined.m_bindings.insert(joined.m_bindings.end(), more.m_bindings.begin(),
                                 more.m_bindings.end());
        return joined;
    }

    void show(const Record& record) const
    {
        for (const Binding& b : m_bindings)
            BoxText::set(b.box, record.*b.field);
    }

    // The record as the boxes show it, on top of `base` (which supplies the other fields).
    Record read(Record base = {}) const
    {
        for (const Binding& b : m_bindings)
            base.*b.field = BoxText::get(b.box);
        return base;
    }

    void clear() const
    {
        for (const Binding& b : m_bindings)
            BoxText::set(b.box, {});
    }

    void setLocked(bool locked) const
    {
        for (const Binding& b : m_bindings)
            BoxText::setReadOnly(b.box, locked);
    }

private:
    std::vector<Binding> m_bindings;
};
