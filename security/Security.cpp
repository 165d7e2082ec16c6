/*
 * Makes and checks password hashes with libsodium. Each of the three password functions first
 * makes sure the library has started, and answers with an empty text or false if it has not.
 * VerifyPassword works at whatever cost the stored text names, so the cost limits hold only where
 * the caller asks IsCheckable first.
 */
#include "security/Security.h"

#include <QRegularExpression>

#include <sodium.h>

namespace Security {

namespace {

// Affects new hashes only; checking reads the costs from the stored text.
bool minimumCost = false;

bool ready()
{
    // Runs once, at the first call; sodium_init gives 1 when already started, which also counts as
    // ready.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

} // namespace

QString EncodePassword(const QString& password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const unsigned long long ops =
        minimumCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem =
        minimumCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    if (!ready() || stored.isEmpty())
        return false;
    const QByteArray hash = stored.toLatin1();
    // The limit includes the closing zero byte, so a text of that length cannot be a libsodium
    // hash.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool IsCheckable(const QString& stored)
{
    if (!ready() || stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    // One lane only, as libsodium writes it; the memory cost is in KiB.
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id?\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=1\\$[A-Za-z0-9+/]+\\$"
        "[A-Za-z0-9+/]+$"));
    const QRegularExpressionMatch parts = form.match(stored);
    if (!parts.hasMatch())
        return false;
    const quint64 memoryKiB = parts.captured(1).toULongLong();
    const quint64 passes = parts.captured(2).toULongLong();
    const quint64 mostKiB = crypto_pwhash_MEMLIMIT_SENSITIVE / 1024;
    // Memory is tested first, which also keeps the product within 64 bits. The product bounds the
    // total work: 262144 KiB with 16 passes just reaches the limit of 1048576 times 4, and 17
    // passes are refused.
    if (memoryKiB == 0 || passes == 0 || memoryKiB > mostKiB ||
        memoryKiB * passes > mostKiB * crypto_pwhash_OPSLIMIT_SENSITIVE)
        return false;
    // libsodium reads the whole string (salt and hash included); -1 when it cannot.
    const QByteArray hash = stored.toLatin1();
    // Both 0 and 1 mean the text was readable; a differing cost is no reason to refuse it.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

void useMinimumCostForTests()
{
    minimumCost = true;
}

} // namespace Security
