#pragma once

#include <QString>

#include <functional>

// Files the program writes for the user (a PDF, an export) are written whole or not at all:
// the new content goes into a new file beside the target, which is flushed to the disk and
// only then takes the target's name in one step. A full disk, a write error or a crash leaves
// an earlier file of that name exactly as it was.
namespace SavedBeside {

// Writes `target` through `write`, which is given the path of the new file to fill and
// returns whether it wrote it all. `complete`, when given, checks the new file afterwards for
// writers that cannot tell their own write errors (a printer's PDF). Returns an empty text
// when the target holds the new content, otherwise why not, naming the target; the new file
// is then removed.
QString write(const QString& target, const std::function<bool(const QString& path)>& write,
              const std::function<bool(const QString& path)>& complete = {});

// Whether `file` is a PDF written to its end: it ends with the trailer, and the cross-reference
// table the trailer points at is where it says (a writer that lost bytes on the way would have
// it elsewhere, or no trailer at all).
bool pdfComplete(const QString& file);

// A PDF through `write` (which draws it into the file at the path given), checked complete.
QString writePdf(const QString& target, const std::function<bool(const QString& path)>& write);

} // namespace SavedBeside
