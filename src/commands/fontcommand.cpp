// Choosing the font in which the tree is drawn.
#include "commands/commands.h"

#include "window/treeview.h"

namespace quendle {

void Commands::chooseTreeFont()
{
    FontRequest& d = m_fontDialog;
    d.title = QStringLiteral("Select font");
    d.options = FontDialogOption::ScreenFonts | FontDialogOption::Effects;
    QFont font = m_tree.font();
    d.bold = font.bold();
    d.italic = font.italic();
    d.family = font.family();
    d.pointSize = static_cast<float>(font.pointSizeF());
    d.strikeOut = font.strikeOut();
    d.underline = font.underline();
    if (m_dialogs.chooseFont(d) == DialogOutcome::Cancelled)
        return;

    font.setBold(d.bold);
    font.setItalic(d.italic);
    // A face or size the dialog could not give keeps the tree's own.
    if (!d.family.isEmpty())
        font.setFamily(d.family);
    if (d.pointSize > 0)
        font.setPointSizeF(d.pointSize);
    font.setStrikeOut(d.strikeOut);
    font.setUnderline(d.underline);
    m_tree.setTreeFont(font);
}

}  // namespace quendle
