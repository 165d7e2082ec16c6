/*
 * Settles which date form an older hotel file is read in when its dates fit several. install()
 * hands choose() to HotelDateForm as its chooser, to be given the possible forms and an example
 * date. The answer depends on who is signed in, and an empty one leaves the matter open.
 */
#include "common/DateFormQuestion.h"

#include "common/Messages.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Session.h"

#include <QCoreApplication>
#include <QLocale>

namespace DateFormQuestion {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DateFormQuestion", text);
}

// "7/10/2009 is 10 July 2009": the example as the form reads it, in words of this desk.
QString meaning(const QString& example, const QString& form)
{
    // Read with the C locale so that a form means the same at every desk, then written in this
    // desk's long format.
    const QDate day = QLocale::c().toDate(DateText::plainDigits(example), form);
    return tr("%1 is %2").arg(example, QLocale().toString(day, QLocale::LongFormat));
}

} // namespace

std::optional<QString> choose(const HotelDateForm::Choice& choice)
{
    if (!Session::isSignedIn() || choice.forms.isEmpty())
        return std::nullopt;
    const QString title = tr("Date Form");
    if (Session::CurrentAccessType != Session::Administrator) {
        const QString deskForm = DateText::hotelFormOf(QLocale());
        // The first form is the fallback when this desk's own is not among those the dates can be
        // read in.
        const QString form = choice.forms.contains(deskForm) ? deskForm : choice.forms.first();
        Messages::information(
            tr("The stay dates already in this hotel's file can be read in more than one way, "
               "and no administrator has said which. They are read as %1, this desk's form (%2), "
               "from now on at every desk.")
                .arg(form, meaning(choice.example, form)),
            title);
        return form;
    }
    // One question a form; the last is what remains when every other was not it.
    for (qsizetype i = 0; i + 1 < choice.forms.size(); ++i) {
        const QString& form = choice.forms[i];
        if (Messages::askYesNo(
                tr("The stay dates already in this hotel's file can be read in more than one "
                   "way. Were they written as %1 (then %2)?\n\nThe answer is kept for every "
                   "desk.")
                    .arg(form, meaning(choice.example, form)),
                title))
            return form;
    }
    return choice.forms.last();
}

void install()
{
    HotelDateForm::setChooser(&choose);
}

} // namespace DateFormQuestion
