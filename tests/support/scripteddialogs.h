#pragma once

#include "dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quendle::test {

// One box as the program showed it.
struct Shown {
    enum Kind { Message, Input, Open, Save, Font };
    Kind kind = Message;
    QString text;  // message or prompt
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    QString caption;  // as the person sees it: the application title when none was passed
    QString defaultText;
    CommonDialog cdlg;  // the dialog's properties when it was shown
    bool busy = false;  // whether the busy pointer was showing
};

// Answers every box from a script and records what was shown. A box with OK alone
// needs no answer; any other box without one is cancelled and counted as unscripted.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs& answer(MsgResult result)
    {
        m_messages.append(result);
        return *this;
    }
    ScriptedDialogs& ok() { return answer(MsgResult::Ok); }
    ScriptedDialogs& cancel() { return answer(MsgResult::Cancel); }
    // The text the input box returns; Cancel returns an empty one.
    ScriptedDialogs& type(const QString& text)
    {
        m_inputs.append(text);
        return *this;
    }
    // The file the next file dialog chooses, or Cancel.
    ScriptedDialogs& chooseFile(const QString& path)
    {
        m_files.append(path);
        return *this;
    }
    ScriptedDialogs& cancelFile()
    {
        m_files.append(std::nullopt);
        return *this;
    }
    // What the person does in the next font dialog before OK, or Cancel.
    ScriptedDialogs& chooseFont(std::function<void(CommonDialog&)> change)
    {
        m_fonts.append(std::move(change));
        return *this;
    }
    ScriptedDialogs& cancelFont()
    {
        m_fonts.append(nullptr);
        return *this;
    }

    // Runs `hook` each time a box comes up, before it is answered.
    void whenShown(std::function<void(const Shown&)> hook) { m_hook = std::move(hook); }

    const QList<Shown>& shown() const { return m_shown; }
    // The texts of the message and input boxes, in order.
    QStringList texts() const;
    int unscripted() const { return m_unscripted; }
    int busyDepth() const { return m_busy; }
    // Whether every answer of the script was used.
    bool allAnswered() const
    {
        return m_messages.isEmpty() && m_inputs.isEmpty() && m_files.isEmpty() && m_fonts.isEmpty();
    }
    void clearShown() { m_shown.clear(); }

    MsgResult MsgBox(const QString& prompt, MsgIcon icon, MsgButtons buttons,
                     const QString& title = QString()) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    int ShowOpen(CommonDialog& cdlg) override { return showFile(cdlg, Shown::Open); }
    int ShowSave(CommonDialog& cdlg) override { return showFile(cdlg, Shown::Save); }
    int ShowFont(CommonDialog& cdlg) override;
    void SetBusy(bool busy) override { m_busy += busy ? 1 : -1; }

private:
    int showFile(CommonDialog& cdlg, Shown::Kind kind);
    // Keeps what was shown, with the pointer's state at that moment.
    void record(Shown s);
    void recordDialog(Shown::Kind kind, const CommonDialog& cdlg);

    QList<MsgResult> m_messages;
    QStringList m_inputs;
    QList<std::optional<QString>> m_files;
    QList<std::function<void(CommonDialog&)>> m_fonts;
    QList<Shown> m_shown;
    std::function<void(const Shown&)> m_hook;
    int m_unscripted = 0;
    int m_busy = 0;
};

}  // namespace quendle::test
