// SPDX-License-Identifier: MIT
#include "window/windowlist.h"

#include <QCoreApplication>

#include <map>

namespace quendle {

namespace {

// The windows a key chooses: Alt+1 to Alt+9.
constexpr int KeyedWindows = 9;

// The texts for each window, as shown, that are shared by more than one of them.
std::map<QString, int> sharedTexts(const QStringList& texts)
{
    std::map<QString, int> counts;
    for (const QString& text : texts)
        ++counts[text];
    // Only texts counted at least twice stay, so finding a text in the result already means that
    // several windows bear it.
    std::erase_if(counts, [](const auto& entry) { return entry.second < 2; });
    return counts;
}

}  // namespace

std::vector<WindowCaption> windowCaptions(const std::vector<WindowName>& windows)
{
    QStringList texts;
    for (const WindowName& window : windows) {
        texts << (window.file.isEmpty()
                      ? QCoreApplication::translate("quendle::MainWindow", "Not saved")
                      : window.file);
    }
    const std::map<QString, int> sameName = sharedTexts(texts);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A window on the whole tree keeps the bare name. With fruit.nod shown once whole and once
        // from Apples, the texts differ after this step and neither gets a number.
        if (!windows[i].top.isEmpty() && sameName.contains(texts[int(i)])) {
            texts[int(i)] = QCoreApplication::translate("quendle::MainWindow", "%1 \u2014 %2",
                                                        "a window's file, the top of the "
                                                        "subtree it shows")
                                .arg(texts[int(i)], windows[i].top);
        }
    }
    // Counted afresh, since the labels added above may have told some windows apart; equal files
    // with equal tops still match.
    const std::map<QString, int> stillAlike = sharedTexts(texts);
    std::map<QString, int> numbered;
    std::vector<WindowCaption> captions;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QString text = texts[int(i)];
        if (stillAlike.contains(text)) {
            // The count is kept under the text without its number and starts at 1, so the first of
            // them gets "(1)".
            text = QCoreApplication::translate("quendle::MainWindow", "%1 (%2)",
                                               "a window's name, its place among the windows "
                                               "of that name")
                       .arg(text, QString::number(++numbered[text]));
        }
        // Doubled last, so that names are compared and numbered as they are.
        text.replace(u'&', QStringLiteral("&&"));
        // Window 0 gets Alt+1, window 8 Alt+9, and window 9 an empty sequence.
        const QKeySequence key = int(i) < KeyedWindows
                                     ? QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + int(i)))
                                     : QKeySequence();
        captions.push_back({text, key});
    }
    return captions;
}

}  // namespace quendle
