#include "tree/treefile.h"

#include "tree/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quendle {

namespace {

constexpr QChar Quote = u'"';
constexpr qsizetype WriteChunk = qsizetype(1) << 20;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A comma or a line end closes an item.
bool closesItem(QChar c)
{
    return c == u',' || c == u'\r' || c == u'\n';
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes
// there keep their Latin-1 control characters, as Windows itself maps them.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Windows1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// Finds, for an item, the newest node whose full path followed by a separator begins the
// item: the node that a scan of every node, newest first, would stop at.
//
// Every full path is kept with a running hash of its characters, so one pass along an
// item gives the hash of each part of it that ends before a separator. A table maps each
// hash to the newest node whose path has it, and each node to the next older one in the
// same slot of the table; a candidate counts only once its path compares equal, so the
// answer is exact, and an item costs time in proportion to its length. The newest few
// nodes are tried first, as the scan would, since in most trees an item's parent was added
// shortly before it.
class PathIndex final {
public:
    struct Match {
        int parent = 0;               // the matching node; 0: none
        qsizetype separator = -1;     // where the separator after its path stands in the item
        std::optional<quint64> hash;  // the item's hash, when the search worked it out
    };

    explicit PathIndex(const Nodes& nodes)
        : m_start(0xCBF29CE484222325ull ^ QHashSeed::globalSeed()), m_slots(64)
    {
        // Node indexes start at 1.
        m_paths.emplace_back();
        m_hashes.push_back(0);
        m_older.push_back(0);
        seed(nodes);
    }

    Match find(QStringView item)
    {
        const int newest = int(m_paths.size()) - 1;
        for (int i = newest; i > 0 && i > newest - RecentChecks; --i) {
            if (begins(item, m_paths[std::size_t(i)]))
                return {i, m_paths[std::size_t(i)].size(), {}};
        }
        // The hash at each separator first, so that the table is read in one sweep, and
        // then the newest node of each of those hashes, the newest of them first.
        m_probes.clear();
        quint64 hash = m_start;
        const qsizetype size = item.size();
        for (qsizetype at = 0; at < size; ++at) {
            const QChar c = item[at];
            if (c == PathSeparator && std::size_t(at) < m_lengths.size() &&
                m_lengths[std::size_t(at)]) {
                const quint64 mixed = mix(hash);
                __builtin_prefetch(&m_slots[std::size_t(mixed) & (m_slots.size() - 1)]);
                m_probes.push_back({at, mixed});
            }
            hash = feed(hash, c);
        }
        m_candidates.clear();
        Candidate best;
        for (const auto& [at, mixed] : m_probes) {
            if (const int node = slotOf(mixed).newest) {
                m_candidates.push_back({node, at});
                best = std::max(best, m_candidates.back());
            }
        }
        if (best.node == 0 || matches(item, best))
            return {best.node, best.separator, hash};
        // Another path had the same hash: try the rest in order, older namesakes included.
        std::make_heap(m_candidates.begin(), m_candidates.end());
        while (!m_candidates.empty()) {
            std::pop_heap(m_candidates.begin(), m_candidates.end());
            const Candidate next = m_candidates.back();
            m_candidates.pop_back();
            if (matches(item, next))
                return {next.node, next.separator, hash};
            if (const int older = m_older[std::size_t(next.node)]) {
                m_candidates.push_back({older, next.separator});
                std::push_heap(m_candidates.begin(), m_candidates.end());
            }
        }
        return {0, -1, hash};
    }

    // Records node `index`, the newest, whose full path is `path`; `match` is find(path).
    // The characters of `path` must stay where they are while the index is in use.
    void add(QStringView path, int index, const Match& match)
    {
        Q_ASSERT(index == int(m_paths.size()));
        const quint64 hash =
            match.hash ? *match.hash
                       : feed(m_hashes[std::size_t(match.parent)], path.sliced(match.separator));
        m_paths.push_back(path);
        m_hashes.push_back(hash);
        m_older.push_back(0);
        enter(index);
    }

private:
    static constexpr int RecentChecks = 8;

    struct Candidate {
        int node = 0;
        qsizetype separator = -1;
        auto operator<=>(const Candidate&) const = default;
    };

    static_assert(MaxNodes <= 0xFFFF);
    struct Slot {
        quint8 tag = 0;  // eight more bits of the hash; two hashes in one slot cost a comparison
        quint16 newest = 0;  // 0: empty
    };

    static bool begins(QStringView item, QStringView path)
    {
        return item.size() > path.size() && item[path.size()] == PathSeparator &&
               item.startsWith(path);
    }

    bool matches(QStringView item, const Candidate& candidate)
    {
        return m_paths[std::size_t(candidate.node)] == item.first(candidate.separator);
    }

    static quint64 feed(quint64 hash, QChar c) { return (hash ^ c.unicode()) * 0x100000001B3ull; }

    static quint64 feed(quint64 hash, QStringView text)
    {
        for (const QChar c : text)
            hash = feed(hash, c);
        return hash;
    }

    // Spreads a running hash over all its bits, for the table.
    static quint64 mix(quint64 hash)
    {
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDull;
        return hash ^ (hash >> 33);
    }

    // The slot of a mixed hash: its own, or the empty one where it belongs.
    Slot& slotOf(quint64 mixed)
    {
        const auto tag = quint8(mixed >> 56);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(mixed) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.newest == 0 || s.tag == tag)
                return s;
        }
    }

    // Makes node `index`, whose path and hash are stored, the newest of its hash; the table
    // doubles, and takes in every node again, before it is half full.
    void enter(int index)
    {
        if (std::size_t(2 * index) >= m_slots.size()) {
            m_slots.assign(2 * m_slots.size(), Slot{});
            for (int i = 1; i < index; ++i)
                link(i);
        }
        link(index);
        const auto length = std::size_t(m_paths[std::size_t(index)].size());
        if (length >= m_lengths.size())
            m_lengths.resize(std::max(length + 1, 2 * m_lengths.size()));
        m_lengths[length] = true;
    }

    // Paths whose hashes share a slot share a line of older nodes, newest first; comparing
    // paths sorts them out.
    void link(int index)
    {
        const quint64 mixed = mix(m_hashes[std::size_t(index)]);
        Slot& s = slotOf(mixed);
        m_older[std::size_t(index)] = s.newest;
        s.tag = quint8(mixed >> 56);
        s.newest = quint16(index);
    }

    // Takes in the nodes already present: each full path extends its parent's.
    void seed(const Nodes& nodes)
    {
        const auto count = std::size_t(nodes.count());
        m_kept.resize(count);
        m_paths.resize(count + 1);
        m_hashes.resize(count + 1);
        m_older.resize(count + 1);
        std::vector<const Node*> pending(nodes.root().children().begin(),
                                         nodes.root().children().end());
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            const auto at = std::size_t(node->position);
            if (node->parent == &nodes.root()) {
                m_kept[at] = node->text;
                m_hashes[at + 1] = feed(m_start, node->text);
            } else {
                const auto up = std::size_t(node->parent->position);
                m_kept[at] = m_kept[up] + PathSeparator + node->text;
                m_hashes[at + 1] = feed(feed(m_hashes[up + 1], PathSeparator), node->text);
            }
            pending.insert(pending.end(), node->children().begin(), node->children().end());
        }
        for (std::size_t i = 0; i < count; ++i) {
            m_paths[i + 1] = m_kept[i];
            enter(int(i + 1));
        }
    }

    quint64 m_start;
    std::vector<Slot> m_slots;         // open addressing, never more than half full
    std::vector<QString> m_kept;       // the full paths of the nodes present at the start
    std::vector<QStringView> m_paths;  // by node index, as all the following
    std::vector<quint64> m_hashes;     // the running hash of the path's characters
    std::vector<quint16> m_older;      // the next older node in the same slot
    std::vector<bool> m_lengths;       // which lengths some full path has
    std::vector<std::pair<qsizetype, quint64>> m_probes;  // separator, mixed hash
    std::vector<Candidate> m_candidates;
};

QString quoted(const QString& path)
{
    return Quote + path + Quote;
}

// Appends `text` to `out` as UTF-8 with its double quotes doubled.
void appendEscaped(std::string& out, QStringView text, QStringEncoder& utf8)
{
    // UTF-8 takes at most three bytes for one UTF-16 unit, a doubled quote two.
    const std::size_t used = out.size();
    out.resize(used + 3 * std::size_t(text.size()));
    char* end = out.data() + used;
    // Plain ASCII goes straight across; the encoder takes over at the first other character.
    qsizetype ascii = 0;
    for (; ascii < text.size() && text[ascii].unicode() < 0x80; ++ascii) {
        *end++ = char(text[ascii].unicode());
        if (text[ascii] == Quote)
            *end++ = '"';
    }
    if (ascii < text.size()) {
        char* const from = end;
        end = utf8.appendToBuffer(end, text.sliced(ascii));
        if (const auto quotes = std::count(from, end, '"')) {
            char* to = end + quotes;
            for (char* c = end; c != from;) {
                *--to = *--c;
                if (*c == '"')
                    *--to = '"';
            }
            end += quotes;
        }
    }
    out.resize(end - out.data());
}

// Puts every record into `out` in tree order (each node before its children, siblings in
// the order they are shown), handing `out` to `flush` whenever it holds `chunk` bytes; `out`
// holds the rest at the end. Read back newest match first, this order rebuilds every tree
// exactly: when a record is read, every node read since its parent lies deeper in the tree.
// The walk keeps the full path of the node at hand, so each record costs its own length.
template <typename Flush>
void writeRecords(const Nodes& nodes, QByteArray& out, qsizetype chunk, Flush&& flush)
{
    struct Level {
        const std::vector<Node*>* children;
        std::size_t next;
        qsizetype pathSize;  // the parent's path in `path`, with its separator
    };
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    std::string path;
    // An explicit stack, since a tree may be as deep as it holds nodes.
    std::vector<Level> levels{{&nodes.root().children(), 0, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.children->size()) {
            levels.pop_back();
            continue;
        }
        const Node& node = *(*level.children)[level.next++];
        path.resize(std::size_t(level.pathSize));
        appendEscaped(path, node.text, utf8);
        const qsizetype used = out.size();
        out.resize(used + qsizetype(path.size()) + 4);
        char* p = out.data() + used;
        *p++ = '"';
        std::memcpy(p, path.data(), path.size());
        std::memcpy(p + path.size(), "\"\r\n", 3);
        if (out.size() >= chunk) {
            flush(out);
            out.resize(0);  // keeps the room for the next chunk
        }
        if (node.childCount() > 0) {
            path += '\\';
            levels.push_back({&node.children(), 0, qsizetype(path.size())});
        }
    }
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// Why `file` failed, in plain words.
QString reason(const QFileDevice& file, const QString& fallback)
{
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("permission denied");
    const QString said = file.errorString();
    if (said.isEmpty() || said == QLatin1String("Unknown error"))
        return fallback;
    return lowerFirst(said);
}

[[noreturn]] void failSave(const QString& path, const QString& why)
{
    throw Failure(QStringLiteral("Cannot save %1: %2.").arg(quoted(path), why));
}

}  // namespace

std::optional<QStringView> TreeItemReader::next()
{
    const qsizetype size = m_text.size();
    if (m_pos >= size)
        return std::nullopt;
    QStringView item;
    qsizetype p = m_pos;
    while (p < size && isBlank(m_text[p]))
        ++p;
    if (p < size && m_text[p] == Quote) {
        // Up to the closing double quote, two double quotes standing for one; the end of
        // the text ends an item that was never closed.
        const qsizetype start = ++p;
        qsizetype end = size;  // where the item's characters stop
        qsizetype doubled = 0;
        for (qsizetype from = start;;) {
            const qsizetype q = m_text.indexOf(Quote, from);
            if (q < 0) {
                p = size;
                break;
            }
            if (q + 1 < size && m_text[q + 1] == Quote) {
                from = q + 2;
                ++doubled;
                continue;
            }
            end = q;
            p = q + 1;
            break;
        }
        if (doubled == 0) {
            item = m_text.sliced(start, end - start);
        } else {
            QString unquoted(end - start - doubled, Qt::Uninitialized);
            QChar* out = unquoted.data();
            for (qsizetype k = start; k < end; ++k) {
                *out++ = m_text[k];
                if (m_text[k] == Quote)
                    ++k;
            }
            // Moving a QString keeps its characters where they are.
            m_unquoted.push_back(std::move(unquoted));
            item = m_unquoted.back();
        }
        // Whatever follows the closing quote on its line or before the comma is dropped.
        while (p < size && !closesItem(m_text[p]))
            ++p;
    } else {
        const qsizetype start = p;
        while (p < size && !closesItem(m_text[p]))
            ++p;
        qsizetype end = p;
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        item = m_text.sliced(start, end - start);
    }
    // The comma or the line end (CR LF, a lone CR or a lone LF) goes with the item.
    if (p < size) {
        if (m_text[p] == u'\r' && p + 1 < size && m_text[p + 1] == u'\n')
            ++p;
        ++p;
    }
    m_pos = std::min(p, size);
    return item;
}

QString decodeTreeFile(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName)
{
    const QString text = decodeTreeFile(bytes);
    TreeItemReader items(text);
    PathIndex index(nodes);
    while (const auto next = items.next()) {
        const QStringView item = *next;
        if (nodes.isFull()) {
            throw Failure(QStringLiteral("Cannot read all of %1: the tree cannot hold more than "
                                         "%2 nodes, and the file holds more.")
                              .arg(quoted(fileName))
                              .arg(MaxNodes));
        }
        const PathIndex::Match match = index.find(item);
        const int added = match.parent ? nodes.add(match.parent, Relationship::Child,
                                                   item.sliced(match.separator + 1).toString())
                                       : nodes.add(item.toString());
        index.add(item, added, match);
    }
}

void readTreeFile(const QString& path, Nodes& nodes)
{
    const QFileInfo info(path);
    const auto failOpen = [&path](const QString& why) {
        throw Failure(QStringLiteral("Cannot open %1: %2.").arg(quoted(path), why));
    };
    if (!info.exists())
        failOpen(QStringLiteral("no such file"));
    if (info.isDir())
        failOpen(QStringLiteral("it is a folder, not a file"));
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            failOpen(reason(file, QStringLiteral("the file cannot be opened")));
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw Failure(
                QStringLiteral("Cannot read %1: %2.")
                    .arg(quoted(path), reason(file, QStringLiteral("the file cannot be read"))));
        }
    }
    readTreeBytes(bytes, nodes, path);
}

QByteArray treeFileBytes(const Nodes& nodes)
{
    QByteArray out;
    writeRecords(nodes, out, std::numeric_limits<qsizetype>::max(), [](const QByteArray&) {});
    return out;
}

void writeTreeFile(const QString& path, const Nodes& nodes)
{
    const QFileInfo info(path);
    if (info.isDir())
        failSave(path, QStringLiteral("it is a folder"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        failSave(path,
                 QStringLiteral("the folder %1 does not exist").arg(quoted(folder.filePath())));
    if (!folder.isDir())
        failSave(path, QStringLiteral("%1 is not a folder").arg(quoted(folder.filePath())));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, reason(file, QStringLiteral("the file cannot be created")));
    // QSaveFile::commit() can report success after a write that failed, and put a cut-off
    // file in place of the old one; so every write and the last flush are checked here.
    const QString keptOld = QStringLiteral("; the old file is left as it was");
    const auto abandon = [&](const QString& why) {
        const QString what = reason(file, why);
        file.cancelWriting();
        file.commit();  // refused after cancelWriting(): removes the temporary file
        failSave(path, what + keptOld);
    };
    const QString notWritten = QStringLiteral("the disk is full or the file is too large");
    QByteArray buffer;
    writeRecords(nodes, buffer, WriteChunk, [&](const QByteArray& chunk) {
        if (file.write(chunk) != chunk.size())
            abandon(notWritten);
    });
    if ((!buffer.isEmpty() && file.write(buffer) != buffer.size()) || !file.flush() ||
        file.error() != QFileDevice::NoError)
        abandon(notWritten);
    if (!file.commit())
        failSave(path, reason(file, QStringLiteral("the new file could not replace the old one")) +
                           keptOld);
}

}  // namespace quendle
