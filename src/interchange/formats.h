// SPDX-License-Identifier: MIT
#pragma once

// The file formats of Open, Save, Import and Export, each one entry of one table
// (fileFormats()): its name, the patterns the dialogs show, the extensions a file is known by,
// the ways it goes, and its reader and writer. The dialogs' file types, their default
// extension, the format of a chosen file and the files a drop takes, and whether it opens
// them or imports them, are made from that table, so a format is added by adding its entry.
//
// The format of a file: its extension, in any case, among those of the formats that go the
// way asked (a PDF is written, never read); a name that none of them claims goes by the file
// type chosen in the dialog; with "All files", or none chosen, it is the fallback of that way
// (the tree file for Open and Save, indented text for Import and Export).

#include "interchange/outline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <vector>

namespace quendle {

// Which way a file goes. Open reads a file as the tree file and Save writes one, through
// readTreeFile() and writeTreeFile(), which stream it with progress; Import reads the other
// formats into the tree with their readers, and Export writes them with their writers.
enum class Direction { Open = 0x1, Save = 0x2, Import = 0x4, Export = 0x8 };
Q_DECLARE_FLAGS(Directions, Direction)
Q_DECLARE_OPERATORS_FOR_FLAGS(Directions)

// What an export is made from, taken from the window before the work leaves its thread.
struct ExportInputs {
    Outline outline;             // what the print options take of the tree, in reading order
    std::vector<bool> expanded;  // for each entry, whether its node shows expanded; filled
                                 // only for a format that shows it (FileFormat::showsExpanded)
                                 // when the options fold as the window does
    QString title;               // the written file's name without its extension
    QString head;                // the OPML head the tree kept from an import
    QString footer;              // the tree file's name, at the foot of each page
};

// The outline in a file's `bytes`, failing beyond `maxEntries` nodes; what the file holds
// beside the tree, for Export to write back (OPML's head), goes to `head`.
using FormatReader = ReadOutcome (*)(QByteArrayView bytes, int maxEntries, QString* head);
// The file's bytes.
using FormatWriter = QByteArray (*)(const ExportInputs& inputs);

// One file format.
struct FileFormat {
    // Its name in the dialogs, marked with QT_TRANSLATE_NOOP in the context
    // "quendle::ExchangeFormats" and translated where it is shown.
    const char* name = nullptr;
    QStringList patterns;    // the dialogs' patterns, never translated: "*.opml"
    QStringList extensions;  // every extension a file of it is known by, in lower case
    // The ways it goes: Import, Export or both; or Open and Save, for the tree file, which
    // has neither `read` nor `write`, since those commands stream it with progress.
    Directions ways;
    bool showsExpanded = false;  // the export shows the nodes the window shows expanded
    // Drawn on pages in the tree's font, as Print draws them: that takes Qt Gui, so the
    // commands write it, and `write` stays unset.
    bool paged = false;
    // The format of a name no format of its ways claims, when no file type is chosen.
    bool fallback = false;
    FormatReader read = nullptr;   // set when it imports
    FormatWriter write = nullptr;  // set when it exports, unless paged

    bool goes(Direction direction) const { return ways.testFlag(direction); }
    // Its file type in a dialog's filter, the name translated: "OPML files (*.opml)|*.opml".
    QString filter() const;
};

// Every format, in the order of the dialogs' file types. The table is fixed for the life of
// the program: an entry may be kept by reference.
const std::vector<FileFormat>& fileFormats();

// The file types of the dialog of `direction`, "name (*.ext)|*.ext|...", a type for each
// format that goes that way in the table's order, then "All files (*.*)|*.*".
QString fileFilter(Direction direction);

// The extension, with its dot, that Open and Save give a name typed without one: that of the
// first file type of their dialogs (".nod"). Import and Export give none, since there a
// name's extension chooses its format.
QString defaultExtension(Direction direction);

// The format of the file `fileName`: by its extension, else by the file type `filterIndex`
// (1-based, in the order of fileFilter(direction)), else the fallback.
const FileFormat& formatOf(const QString& fileName, int filterIndex, Direction direction);

// The format a file dropped on the window is taken as, by its extension: one that Import reads,
// which the drop imports, else one that Open reads, which it opens (a ".nod"); a ".txt" is
// imported as indented text. Null for a file a drop does not take.
const FileFormat* droppedFormat(const QString& fileName);

// The extensions of the files a drop on the window takes, in lower case, in the table's order
// ("nod", "opml", ...).
QStringList droppedExtensions();

}  // namespace quendle
