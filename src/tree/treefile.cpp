// SPDX-License-Identifier: MIT
// Reading and writing tree files: the file operations around the items, the path index
// and the records.
#include "tree/treefile.h"

#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/pathindex.h"
#include "tree/treereading.h"
#include "tree/treetext.h"
#include "tree/treewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

namespace quendle {

namespace {

// The texts for a person, translated in the context quendle::TreeFile.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(quendle::TreeFile)
};

constexpr QChar Quote = u'"';
constexpr qsizetype WriteChunk = qsizetype(1) << 20;
// How much of a file is read at a time.
constexpr qsizetype ReadPiece = qsizetype(1) << 20;

QString quoted(const QString& path)
{
    return Quote + path + Quote;
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// Qt's words for a failure it knows no more of, in its own translation: looked up, as Qt
// gives them, and not one of the program's texts.
const char* const QtUnknownError = "Unknown error";

// Why `file` failed, in plain words.
}  // namespace

QString fileErrorReason(const QFileDevice& file, const QString& fallback)
{
    if (file.error() == QFileDevice::PermissionsError)
        return Text::tr("permission denied");
    const QString said = file.errorString();
    if (said.isEmpty() || said == QCoreApplication::translate("QIODevice", QtUnknownError))
        return fallback;
    return lowerFirst(said);
}

namespace {

// Where freeBytesIn() asks, when a test has said so.
struct FreeBytesSource {
    QMutex mutex;
    std::function<qint64(const QString&)> source;
};

FreeBytesSource& freeBytesSource()
{
    static FreeBytesSource held;
    return held;
}

}  // namespace

qint64 freeBytesIn(const QString& folder)
{
    std::function<qint64(const QString&)> source;
    {
        FreeBytesSource& held = freeBytesSource();
        const QMutexLocker locked(&held.mutex);
        source = held.source;
    }
    if (source)
        return source(folder);
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

void setFreeBytesSource(std::function<qint64(const QString& folder)> source)
{
    FreeBytesSource& held = freeBytesSource();
    const QMutexLocker locked(&held.mutex);
    held.source = std::move(source);
}

namespace {

// The folder the file at `path` is written in: a save onto a link writes the file the link
// points to, and QSaveFile follows the links as far as this.
QString writtenFolder(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? QFileInfo(path).absolutePath() : file.absolutePath();
}

[[noreturn]] void failSave(const QString& path, const QString& why)
{
    throw Failure(Text::tr("Cannot save %1: %2.").arg(quoted(path), why));
}

// Rebuilds the nodes of the pieces `next` hands over, an empty piece ending them; a file
// whose bytes are not UTF-8 is read again from the start (`rewind`) as Windows-1252. A
// cancel takes back the nodes added; after a failure, those read before it stay.
void readPieces(Nodes& nodes, const QString& fileName, const std::function<QByteArrayView()>& next,
                const std::function<void()>& rewind)
{
    const int present = nodes.count();
    try {
        for (const TreeFileEncoding encoding :
             {TreeFileEncoding::Utf8, TreeFileEncoding::Windows1252}) {
            TreeFileBuilder builder(nodes, fileName, encoding);
            bool valid = true;
            for (QByteArrayView piece; valid && !(piece = next()).isEmpty();) {
                valid = builder.add(piece);
                // Windows-1252 decodes whatever comes: the rest cannot change the outcome.
                if (encoding == TreeFileEncoding::Windows1252 && builder.isRefused())
                    break;
            }
            if (valid && builder.finish())
                return;
            nodes.truncate(present);
            rewind();
        }
    } catch (const Cancelled&) {
        nodes.truncate(present);
        throw;
    }
}

#if defined(Q_OS_UNIX)
// Why a file of mode `mode` is refused, or an empty text for a regular file.
QString notRegular(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return Text::tr("it is a named pipe (FIFO), not a regular file");
    if (S_ISSOCK(mode))
        return Text::tr("it is a socket, not a regular file");
    if (S_ISCHR(mode))
        return Text::tr("it is a character device, not a regular file");
    if (S_ISBLK(mode))
        return Text::tr("it is a block device, not a regular file");
    return Text::tr("it is not a regular file");
}

QString reasonOf(int error)
{
    if (error == EACCES || error == EPERM)
        return Text::tr("permission denied");
    if (error == ENOENT)
        return Text::tr("no such file");
    return lowerFirst(QString::fromLocal8Bit(std::strerror(error)));
}
#endif

}  // namespace

void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName, qsizetype piece)
{
    qsizetype at = 0;
    readPieces(
        nodes, fileName,
        [&] {
            const QByteArrayView next = bytes.sliced(at, std::min(piece, bytes.size() - at));
            at += next.size();
            return next;
        },
        [&] { at = 0; });
}

void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName)
{
    readTreeBytes(bytes, nodes, fileName, ReadPiece);
}

void readTreeFile(const QString& path, Nodes& nodes)
{
    readTreeFile(path, nodes, FileProgress());
}

namespace {

// Opens the tree file at `path` for reading into `file`; anything but a regular file is
// refused before a byte is read. Throws CannotOpen.
void openTreeFile(const QString& path, QFile& file)
{
    const QFileInfo info(path);
    const auto failOpen = [&path](const QString& why) {
        throw CannotOpen(Text::tr("Cannot open %1: %2.").arg(quoted(path), why));
    };
    if (!info.exists())
        failOpen(Text::tr("no such file"));
    if (info.isDir())
        failOpen(Text::tr("it is a folder, not a file"));
#if defined(Q_OS_UNIX)
    // Opening a named pipe waits for a writer, and reading a device may never end: what
    // is not a regular file is refused before it is opened, and opened without waiting, so
    // that one put in its place in between is refused all the same.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && !notRegular(status.st_mode).isEmpty())
        failOpen(notRegular(status.st_mode));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failOpen(reasonOf(errno));
    if (::fstat(fd, &status) != 0 || !notRegular(status.st_mode).isEmpty()) {
        const QString why = notRegular(status.st_mode);
        ::close(fd);
        failOpen(why.isEmpty() ? Text::tr("the file cannot be opened") : why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failOpen(fileErrorReason(file, Text::tr("the file cannot be opened")));
    }
#else
    if (!info.isFile())
        failOpen(Text::tr("it is not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(fileErrorReason(file, Text::tr("the file cannot be opened")));
#endif
}

}  // namespace

namespace {

// The next piece of `file`, read into `buffer`, `done` of the file's `total` bytes told as
// progress; empty at the file's end. A read that fails, or a Cancel, throws.
QByteArrayView nextPiece(QFile& file, const QString& path, QByteArray& buffer, qint64& done,
                         qint64 total, const FileProgress& progress)
{
    const qint64 got = file.read(buffer.data(), buffer.size());
    if (got < 0 || file.error() != QFileDevice::NoError) {
        throw Failure(
            Text::tr("Cannot read %1: %2.")
                .arg(quoted(path), fileErrorReason(file, Text::tr("the file cannot be read"))));
    }
    done += got;
    if (progress && !progress(std::min(done, total), total))
        throw Cancelled();
    return QByteArrayView(buffer.constData(), qsizetype(got));
}

}  // namespace

void readTreeFile(const QString& path, Nodes& nodes, const FileProgress& progress)
{
    QFile file;
    openTreeFile(path, file);
    const qint64 total = file.size();
    qint64 done = 0;
    QByteArray buffer(ReadPiece, Qt::Uninitialized);
    readPieces(
        nodes, path, [&] { return nextPiece(file, path, buffer, done, total, progress); },
        [&] {
            file.seek(0);
            done = 0;
        });
}

void summarizeTreeFile(const QString& path, TreeFileSummary& summary,
                       const TreeFileSummary::Asked& asked, const FileProgress& progress)
{
    QFile file;
    openTreeFile(path, file);
    const qint64 total = file.size();
    QByteArray buffer(ReadPiece, Qt::Uninitialized);
    for (const TreeFileEncoding encoding :
         {TreeFileEncoding::Utf8, TreeFileEncoding::Windows1252}) {
        TreeFileCounter counter(encoding, asked.roots, asked.labelLength);
        qint64 done = 0;
        bool valid = true;
        for (;;) {
            const QByteArrayView piece = nextPiece(file, path, buffer, done, total, progress);
            if (piece.isEmpty() || !(valid = counter.add(piece)))
                break;
            // Windows-1252 decodes whatever comes: past what a tree holds, nothing changes.
            if (encoding == TreeFileEncoding::Windows1252 && counter.isFull())
                break;
        }
        if (valid && counter.finish()) {
            summary.nodes = counter.nodes();
            summary.firstRoots = counter.firstRoots();
            if (counter.isFull()) {
                throw Failure(Text::tr("Cannot read all of \"%1\": the tree cannot hold more "
                                       "than %2 nodes, and the file holds more.")
                                  .arg(path, QString::number(nodeLimit())));
            }
            return;
        }
        summary = TreeFileSummary();
        file.seek(0);
    }
}

void writeTreeFile(const QString& path, const Nodes& nodes)
{
    writeTreeFile(path, nodes, FileProgress());
}

void writeTreeFile(const QString& path, const Nodes& nodes, const FileProgress& progress)
{
    const QFileInfo info(path);
    if (info.isDir())
        failSave(path, Text::tr("it is a folder"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        failSave(path, Text::tr("the folder %1 does not exist").arg(quoted(folder.filePath())));
    if (!folder.isDir())
        failSave(path, Text::tr("%1 is not a folder").arg(quoted(folder.filePath())));

    // The size is known before a byte is written: a file that cannot fit is not begun, so
    // that it never fills the disk on its way to failing.
    const qint64 total = treeFileSize(nodes);
    const QString target = writtenFolder(path);
    if (const qint64 free = freeBytesIn(target); free >= 0 && total > free) {
        const QLocale locale;
        failSave(path, Text::tr("the tree file would take %1, but the folder %2 has only %3 free")
                           .arg(locale.formattedDataSize(total), quoted(target),
                                locale.formattedDataSize(free)));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, fileErrorReason(file, Text::tr("the file cannot be created")));
    // QSaveFile::commit() can report success after a write that failed, and put a cut-off
    // file in place of the old one; so every write and the last flush are checked here.
    const auto keptOld = [](const QString& why) {
        return Text::tr("%1; the old file is left as it was").arg(why);
    };
    const auto abandon = [&](const QString& why) {
        const QString what = fileErrorReason(file, why);
        file.cancelWriting();
        file.commit();  // refused after cancelWriting(): removes the temporary file
        failSave(path, keptOld(what));
    };
    const QString notWritten = Text::tr("the disk is full or the file is too large");
    qint64 done = 0;
    const auto cancel = [&] {
        file.cancelWriting();
        file.commit();  // refused after cancelWriting(): removes the temporary file
        throw Cancelled();
    };
    writeTreeRecords(nodes, WriteChunk, [&](QByteArrayView chunk) {
        if (file.write(chunk.data(), chunk.size()) != chunk.size())
            abandon(notWritten);
        done += chunk.size();
        if (progress && !progress(std::min(done, total), total))
            cancel();
    });
    if (!file.flush() || file.error() != QFileDevice::NoError)
        abandon(notWritten);
    // The last moment a cancel is heeded: once the new file replaces the old, it is saved.
    if (progress && !progress(total, total))
        cancel();
    if (!file.commit())
        failSave(path, keptOld(fileErrorReason(
                           file, Text::tr("the new file could not replace the old one"))));
}

}  // namespace quendle
