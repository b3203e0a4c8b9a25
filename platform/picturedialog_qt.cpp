/*
 * Runs a modal open dialog for one existing picture file and returns its absolute path, or nothing
 * when the dialog is cancelled or no file is selected. filters() builds the first filter from
 * every format QImageReader supports, followed by fixed JPEG and GIF filters.
 */
#include "platform/picturedialog_qt.h"

#include <QFileDialog>
#include <QImageReader>

#include "platform/path_qt.h"

namespace bw {

QString QtPictureDialog::title()
{
    return QStringLiteral("Picture Files");
}

QStringList QtPictureDialog::filters()
{
    // First every file the loader can read, so no picture that loads is hidden.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    // Lowercasing can turn two format names into one pattern; each pattern is listed only once.
    patterns.removeDuplicates();
    return {QStringLiteral("All pictures (") + patterns.join(u' ') + u')',
            QStringLiteral("JPEG Image (*.jpg *.jpeg)"), QStringLiteral("GIF Image (*.gif)")};
}

std::optional<Path> QtPictureDialog::execute()
{
    QFileDialog dialog(parent_, title());
    // The object name is set to "openpic".
    dialog.setObjectName(QStringLiteral("openpic"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters());
    // Added to a name typed without any suffix.
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Made absolute, so the result does not depend on the current directory.
    return pathFromQt(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

} // namespace bw
