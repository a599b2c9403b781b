#pragma once

#include <QString>
#include <QStringList>

namespace quendle {

// The caption of every message box that names none, and the window's caption.
inline QString ApplicationTitle()
{
    return QStringLiteral("Quendle");
}

enum class MsgIcon { Information, Question, Warning };
enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };

// The failure number with which the common dialog reports Cancel.
inline constexpr int cdlCancel = 32755;

// Flag bits of the file dialogs.
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;
// Flag bits of the font dialog.
inline constexpr int cdlCFScreenFonts = 0x1;
inline constexpr int cdlCFEffects = 0x100;

// The properties of the shared file and font dialog: set before a show, read after it.
struct CommonDialog {
    QString DialogTitle;
    // Pairs of a description and a pattern, all separated by "|".
    QString Filter;
    int FilterIndex = 0;  // 1-based pair preselected
    QString DefaultExt;   // given to a typed name without an extension, e.g. ".nod"
    int Flags = 0;
    QString FileName;

    bool FontBold = false;
    bool FontItalic = false;
    QString FontName;
    float FontSize = 0;
    bool FontStrikethru = false;
    bool FontUnderline = false;
};

// Every modal box the program shows, and the busy pointer. Commands reach the
// person only through this, so they can be run with scripted answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title shows the application title.
    virtual MsgResult MsgBox(const QString& prompt, MsgIcon icon, MsgButtons buttons,
                             const QString& title = QString()) = 0;
    // The text as edited after OK; an empty text after Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // 0 when the person chose, cdlCancel when they cancelled.
    virtual int ShowOpen(CommonDialog& cdlg) = 0;
    virtual int ShowSave(CommonDialog& cdlg) = 0;
    virtual int ShowFont(CommonDialog& cdlg) = 0;
    // Shows (true) or takes back (false) one level of the busy pointer.
    virtual void SetBusy(bool busy) = 0;
};

// Shows the busy pointer for as long as it lives.
class BusyPointer final {
public:
    explicit BusyPointer(Dialogs& dialogs) : m_dialogs(dialogs) { m_dialogs.SetBusy(true); }
    ~BusyPointer() { m_dialogs.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Dialogs& m_dialogs;
};

// The file dialog's name filters for a "description|pattern|..." filter text.
// "*.*" becomes "*", so that names without an extension are listed too.
QStringList nameFilters(const QString& filter);

}  // namespace quendle
