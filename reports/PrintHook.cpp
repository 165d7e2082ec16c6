/*
 * Keeps the one handler in a function-local static and asks it for file names; without a handler
 * the name is empty.
 */
#include "reports/PrintHook.h"

namespace PrintHook {

namespace {
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

QString fileFor(const QString& documentName)
{
    return currentHandler() ? currentHandler()(documentName) : QString();
}

} // namespace PrintHook
