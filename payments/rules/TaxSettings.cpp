/*
 * Moves the tax set-up between three forms: stored settings, the Setup used for calculation, and
 * the texts of the screen. current and store are the two ends of the stored form and must agree on
 * names and on how flags are written. shown and read do the same for the screen, and read checks
 * every box before it hands anything back, so a caller passes its result to store only after it
 * succeeds.
 */
#include "payments/rules/TaxSettings.h"

#include "store/HotelSettings.h"

#include <QCoreApplication>

namespace TaxSettings {

namespace {

// Names of the settings.
const QString VatNumber = QStringLiteral("Tax.VatNumber");
// These texts are the keys under which values are already stored. Changing one makes current()
// miss the stored value and fall back to the default.
const QString VatRooms = QStringLiteral("Tax.VatRate.Rooms");
const QString VatFoodAndDrink = QStringLiteral("Tax.VatRate.FoodAndDrink");
const QString VatOther = QStringLiteral("Tax.VatRate.Other");
const QString PricesIncludeVat = QStringLiteral("Tax.PricesIncludeVat");
const QString ServiceRate = QStringLiteral("Tax.ServiceRate");
const QString ServiceIncluded = QStringLiteral("Tax.ServiceIncluded");
const QString ServiceSubjectToVat = QStringLiteral("Tax.ServiceSubjectToVat");
const QString TouristTax = QStringLiteral("Tax.TouristTaxPerNight");

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool flag(const QString& name, bool fallback)
{
    // The fallback is turned into text so that it passes through the same comparison as a stored
    // value. Any stored text other than "1" reads as off.
    return HotelSettings::value(name, flagText(fallback)) == QLatin1String("1");
}

Money amount(const QString& name, Money fallback)
{
    const QString stored = HotelSettings::value(name);
    // Only an empty text takes the fallback; a stored zero stays zero, so a hotel can set a rate
    // to 0 although the default is higher.
    return stored.isEmpty() ? fallback : Money::readStored(stored);
}

// The caption and the box of each figure of the set-up, for the messages.
struct Box {
    // Both pointers refer to objects owned by the running read(), so a Box must not outlive that
    // call.
    const QString* typed;
    Money* into;
    const char* caption;
    const char* name;
    bool rate;
};

store::ActionResult refusal(const QString& message, const char* box)
{
    return store::ActionResult::refused(store::Refusal::InvalidInput, message,
                                        QString::fromLatin1(box));
}

} // namespace

Taxes::Setup current()
{
    // The defaults come from the initialisers of Setup, so they are kept in one place: with
    // nothing stored, VAT on rooms is 5.
    const Taxes::Setup defaults;
    Taxes::Setup setup;
    setup.vatNumber = HotelSettings::value(VatNumber);
    setup.vatRooms = amount(VatRooms, defaults.vatRooms);
    setup.vatFoodAndDrink = amount(VatFoodAndDrink, defaults.vatFoodAndDrink);
    setup.vatOther = amount(VatOther, defaults.vatOther);
    setup.pricesIncludeVat = flag(PricesIncludeVat, defaults.pricesIncludeVat);
    setup.serviceRate = amount(ServiceRate, defaults.serviceRate);
    setup.serviceIncluded = flag(ServiceIncluded, defaults.serviceIncluded);
    setup.serviceSubjectToVat = flag(ServiceSubjectToVat, defaults.serviceSubjectToVat);
    setup.touristTaxPerNight = amount(TouristTax, defaults.touristTaxPerNight);
    return setup;
}

Typed shown(const Taxes::Setup& setup)
{
    // The values are matched to Typed's fields by position, so a field added or moved there must
    // be added or moved here.
    return {setup.vatNumber,
            setup.vatRooms.storedText(),
            setup.vatFoodAndDrink.storedText(),
            setup.vatOther.storedText(),
            setup.pricesIncludeVat,
            setup.serviceRate.storedText(),
            setup.serviceIncluded,
            setup.serviceSubjectToVat,
            setup.touristTaxPerNight.storedText()};
}

store::ActionResult read(const Typed& typed, Taxes::Setup* setup)
{
    // Boxes are read into this local copy, and the caller's set-up is assigned only after the last
    // one passes. A refusal halfway therefore leaves it as it was.
    Taxes::Setup read;
    read.vatNumber = typed.vatNumber.trimmed();
    read.pricesIncludeVat = typed.pricesIncludeVat;
    read.serviceIncluded = typed.serviceIncluded;
    read.serviceSubjectToVat = typed.serviceSubjectToVat;
    // The order of the rows decides which problem is reported first, since the first bad box ends
    // the reading. The captions are only marked for translation here and are looked up in the
    // loop, under the same context.
    const Box boxes[] = {
        {&typed.vatRooms, &read.vatRooms, QT_TRANSLATE_NOOP("TaxSettings", "VAT % on rooms"),
         "txtVatRooms", true},
        {&typed.vatFoodAndDrink, &read.vatFoodAndDrink,
         QT_TRANSLATE_NOOP("TaxSettings", "VAT % on food and drink"), "txtVatFoodAndDrink", true},
        {&typed.vatOther, &read.vatOther,
         QT_TRANSLATE_NOOP("TaxSettings", "VAT % on other charges"), "txtVatOther", true},
        {&typed.serviceRate, &read.serviceRate,
         QT_TRANSLATE_NOOP("TaxSettings", "Service charge %"), "txtServiceRate", true},
        {&typed.touristTaxPerNight, &read.touristTaxPerNight,
         QT_TRANSLATE_NOOP("TaxSettings", "Tourist tax per night"), "txtTouristTax", false},
    };
    const std::optional<Money> hundred = Money::fromWhole(100);
    for (const Box& box : boxes) {
        const QString caption = QCoreApplication::translate("TaxSettings", box.caption);
        // An empty tourist tax box is none; a rate must be typed.
        const Money::Reading reading = Money::read(*box.typed, {.allowEmpty = !box.rate});
        // An unreadable rate and one above the limit get the same message: 100 passes, 100.01 is
        // refused.
        if (box.rate && (!reading || *reading.value > *hundred))
            return refusal(QCoreApplication::translate(
                               "TaxSettings", "%1: type a percentage from 0 to 100 with at most "
                                              "two decimals, as 5 or 7.25. Nothing was saved.")
                               .arg(caption),
                           box.name);
        // Only the tourist tax can get here with a failed reading, because a rate that fails has
        // been refused above.
        if (!reading)
            return refusal(Money::problemText(reading.problem, caption) +
                               QCoreApplication::translate("TaxSettings", " Nothing was saved."),
                           box.name);
        *box.into = *reading.value;
    }
    *setup = read;
    return {};
}

void store(const Taxes::Setup& setup)
{
    // Values are written as given, without a range check, so they should come from read() or
    // current().
    HotelSettings::setValue(VatNumber, setup.vatNumber);
    HotelSettings::setValue(VatRooms, setup.vatRooms.storedText());
    HotelSettings::setValue(VatFoodAndDrink, setup.vatFoodAndDrink.storedText());
    HotelSettings::setValue(VatOther, setup.vatOther.storedText());
    HotelSettings::setValue(PricesIncludeVat, flagText(setup.pricesIncludeVat));
    HotelSettings::setValue(ServiceRate, setup.serviceRate.storedText());
    HotelSettings::setValue(ServiceIncluded, flagText(setup.serviceIncluded));
    HotelSettings::setValue(ServiceSubjectToVat, flagText(setup.serviceSubjectToVat));
    HotelSettings::setValue(TouristTax, setup.touristTaxPerNight.storedText());
}

} // namespace TaxSettings
