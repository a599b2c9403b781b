#include "scripteddialogs.h"

namespace quendle::test {

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& s : m_shown) {
        if (s.kind == Shown::Message || s.kind == Shown::Input)
            result.append(s.text);
    }
    return result;
}

void ScriptedDialogs::record(Shown s)
{
    s.busy = m_busy > 0;
    m_shown.append(s);
    if (m_hook)
        m_hook(s);
}

void ScriptedDialogs::recordDialog(Shown::Kind kind, const CommonDialog& cdlg)
{
    Shown s;
    s.kind = kind;
    s.caption = cdlg.DialogTitle;
    s.cdlg = cdlg;
    record(s);
}

MsgResult ScriptedDialogs::MsgBox(const QString& prompt, MsgIcon icon, MsgButtons buttons,
                                  const QString& title)
{
    Shown s;
    s.kind = Shown::Message;
    s.text = prompt;
    s.icon = icon;
    s.buttons = buttons;
    s.caption = title.isEmpty() ? ApplicationTitle() : title;
    record(s);
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    if (m_messages.isEmpty()) {
        ++m_unscripted;
        return MsgResult::Cancel;
    }
    return m_messages.takeFirst();
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText)
{
    Shown s;
    s.kind = Shown::Input;
    s.text = prompt;
    s.caption = title.isEmpty() ? ApplicationTitle() : title;
    s.defaultText = defaultText;
    record(s);
    if (m_inputs.isEmpty()) {
        ++m_unscripted;
        return {};
    }
    return m_inputs.takeFirst();
}

int ScriptedDialogs::showFile(CommonDialog& cdlg, Shown::Kind kind)
{
    recordDialog(kind, cdlg);
    if (m_files.isEmpty()) {
        ++m_unscripted;
        return cdlCancel;
    }
    const std::optional<QString> file = m_files.takeFirst();
    if (!file)
        return cdlCancel;
    cdlg.FileName = *file;
    return 0;
}

int ScriptedDialogs::ShowFont(CommonDialog& cdlg)
{
    recordDialog(Shown::Font, cdlg);
    if (m_fonts.isEmpty()) {
        ++m_unscripted;
        return cdlCancel;
    }
    const auto change = m_fonts.takeFirst();
    if (!change)
        return cdlCancel;
    change(cdlg);
    return 0;
}

}  // namespace quendle::test
