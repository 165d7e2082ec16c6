/*
 * Replaces a file by filling a temporary one in the same folder, checking it, flushing it and
 * renaming it over the target. A step that fails returns early with a readable reason, and the
 * temporary file's destructor then deletes the part. The order carries the guarantee: content
 * reaches the disk before the name changes, and the target is not touched until the rename.
 * writePdf runs the same path with pdfComplete as the check.
 */
#include "common/SavedBeside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SavedBeside {

namespace {

QString notWritten(const QString& target, const QString& why)
{
    return QCoreApplication::translate("SavedBeside",
                                       "The file \"%1\" could not be written: %2. An earlier "
                                       "file of that name, if any, is kept as it was.")
        .arg(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()), why);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes what was written to `path` onto the disk; an error the disk reports only now (a
// full disk, a failed device) shows here.
QString flushed(const QString& path)
{
    // A read-only descriptor is enough for fsync and also opens a folder, which write relies on
    // for its last flush.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    const bool synced = ::fsync(fd) == 0;
    // Kept at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return synced ? QString() : systemError(error);
}

// The permissions the new file takes: those of the file it replaces, or what a new file of
// the user gets.
QFileDevice::Permissions permissionsFor(const QString& target)
{
    const QFileInfo earlier(target);
    if (earlier.exists())
        return earlier.permissions();
    // The mask can only be read by setting it, so it is put back straight away. With a mask of
    // 022, 0666 & ~022 gives 0644: the owner reads and writes, group and others read.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if ((0666 & ~mask) & bit)
            permissions |= permission;
    return permissions | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

} // namespace

QString write(const QString& target, const std::function<bool(const QString& path)>& write,
              const std::function<bool(const QString& path)>& complete)
{
    const QFileInfo info(target);
    if (info.isDir())
        return notWritten(target, QCoreApplication::translate("SavedBeside", "it is a folder"));
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return notWritten(target,
                          QCoreApplication::translate("SavedBeside", "its folder does not exist"));
    // In the target's own folder, because rename cannot cross file systems.
    QTemporaryFile part(folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    if (!part.open())
        return notWritten(target, part.errorString());
    part.close();
    const QString path = part.fileName();
    // From here the part is removed by `part` unless it took the target's name.
    if (!write(path))
        return notWritten(target, QCoreApplication::translate(
                                      "SavedBeside", "writing it failed (is the disk full?)"));
    if (complete && !complete(path))
        return notWritten(target, QCoreApplication::translate(
                                      "SavedBeside", "it was not written to its end (is the "
                                                     "disk full?)"));
    if (const QString problem = flushed(path); !problem.isEmpty())
        return notWritten(target, problem);
    // QTemporaryFile creates its file for the owner alone; set before the rename, the permissions
    // are right from the moment the target appears.
    QFile::setPermissions(path, permissionsFor(target));
    if (::rename(QFile::encodeName(path).constData(),
                 QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return notWritten(target, systemError(errno));
    // The temporary name is gone now, so there is nothing left to remove.
    part.setAutoRemove(false);
    // The new name itself reaches the disk with the folder.
    flushed(folder.absolutePath());
    return {};
}

bool pdfComplete(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 32)
        return false;
    const qint64 tailSize = std::min<qint64>(pdf.size(), 1024);
    if (!pdf.seek(pdf.size() - tailSize))
        return false;
    const QByteArray tail = pdf.read(tailSize);
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0 || !tail.trimmed().endsWith("%%EOF"))
        return false;
    bool ok = false;
    // Takes the digits between the two markers, 9 being the length of startxref. With start at 100
    // and %%EOF at 115, mid(109, 6) yields a line break, four digits and a line break; trimmed,
    // that is an offset such as 1234.
    const qint64 offset =
        tail.mid(start + 9, tail.indexOf("%%EOF", start) - start - 9).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= pdf.size() || !pdf.seek(offset))
        return false;
    // A file whose offset leads to a cross-reference stream instead of this keyword is refused.
    return pdf.read(4) == "xref";
}

QString writePdf(const QString& target, const std::function<bool(const QString& path)>& write)
{
    return SavedBeside::write(target, write, &pdfComplete);
}

} // namespace SavedBeside
