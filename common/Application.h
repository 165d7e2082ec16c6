#pragma once

#include <QApplication>

// The program's application object: fixes the names under which settings are kept and turns
// a store failure that slipped past the guarded slots and screen openings (common/Guarded.h)
// into a clear message and an orderly end, never a crash.
class Application : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)

public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Organisation and application names of the settings store ("Options", "Settings").
    static void setIdentity();
    // Shows the store failure (file and cause) and ends the program.
    [[noreturn]] static void endOnStoreFailure(const QString& message);
    // The same, once the event loop is back in charge: for a failure caught where no box may
    // be shown (inside an event's delivery).
    static void endLater(const QString& message);
};
