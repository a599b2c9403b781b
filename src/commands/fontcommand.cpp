// Choosing the font in which the tree is drawn.
#include "commands.h"

#include "dialogs.h"
#include "frmmain.h"

namespace quendle {

void Commands::ChooseTreeFont()
{
    CommonDialog& d = cdlg();
    d.DialogTitle = QStringLiteral("Select font");
    d.Flags = cdlCFScreenFonts | cdlCFEffects;
    QFont font = tree().Font();
    d.FontBold = font.bold();
    d.FontItalic = font.italic();
    d.FontName = font.family();
    d.FontSize = static_cast<float>(font.pointSizeF());
    d.FontStrikethru = font.strikeOut();
    d.FontUnderline = font.underline();
    if (dialogs().ShowFont(d) == cdlCancel)
        return;

    font.setBold(d.FontBold);
    font.setItalic(d.FontItalic);
    // A face or size the dialog could not give keeps the tree's own.
    if (!d.FontName.isEmpty())
        font.setFamily(d.FontName);
    if (d.FontSize > 0)
        font.setPointSizeF(d.FontSize);
    font.setStrikeOut(d.FontStrikethru);
    font.setUnderline(d.FontUnderline);
    tree().SetFont(font);
}

}  // namespace quendle
