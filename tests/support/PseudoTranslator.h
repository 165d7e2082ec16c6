#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// A translation into a made-up language: every text the program hands to its translator comes
// back in brackets ("Dirty" as "[Dirty]"). Installed, it shows which texts a clerk would read
// in another language and which stay as the file holds them.
class PseudoTranslator : public QTranslator {
public:
    QString translate(const char* /*context*/, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        return u'[' + QString::fromUtf8(source) + u']';
    }
    bool isEmpty() const override { return false; }
};

// The made-up language installed for as long as this lives.
class InstalledPseudoTranslator {
public:
    InstalledPseudoTranslator() { QCoreApplication::installTranslator(&m_translator); }
    ~InstalledPseudoTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    Q_DISABLE_COPY_MOVE(InstalledPseudoTranslator)

private:
    PseudoTranslator m_translator;
};
