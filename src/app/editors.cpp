// SPDX-License-Identifier: MIT
#include "app/editors.h"

#include "app/shutdown.h"
#include "app/windowsettings.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "window/mainwindow.h"
#include "window/windowlist.h"

#include <QScreen>

#include <algorithm>

namespace quendle {

namespace {

// How far a new window stands from the newest one, right and down: never on top of it.
constexpr int CascadeStep = 32;

}  // namespace

Editors::Editor::~Editor()
{
    // The commands were built on references to the window's document, its tree view and the
    // dialogs, and the window on a reference to the dialogs, so whatever uses another part goes
    // before it.
    commands.reset();
    window.reset();
    dialogs.reset();
}

Editors::Editors(QSettings& settings, DialogsMaker dialogs, QStringList recoveryFolders)
    : m_store(std::move(recoveryFolders)), m_settings(settings), m_dialogs(std::move(dialogs))
{
    // The connections made here have this object as their context, so they end with it.
    watchEnding(*this, m_settings);
}

// Members go in reverse order of declaration: the windows first, then the preferences, the history
// budget and the store that their documents and commands point to.
Editors::~Editors() = default;

Editors::Editor& Editors::add(std::shared_ptr<Document> document, int top)
{
    auto editor = std::make_unique<Editor>();
    editor->dialogs = m_dialogs.make();
    // Noted before the move below, which leaves `document` null.
    const bool shared = document != nullptr;
    editor->window = std::make_unique<MainWindow>(*editor->dialogs, std::move(document));
    MainWindow& window = *editor->window;
    if (m_dialogs.attach)
        m_dialogs.attach(*editor->dialogs, window);
    // A document handed over got its store and its budget from the window that first made it.
    if (!shared) {
        window.document().setRecoveryStore(&m_store);
        window.document().shareHistoryBudget(&m_historyBudget);
    }
    window.treeView()->setTopNode(top);
    editor->commands = std::make_unique<Commands>(window.document(), *window.treeView(),
                                                  *editor->dialogs, &m_preferences);
    Commands& commands = *editor->commands;
    installCommands(window, commands);
    // The close handler keeps references to the window, the commands and the dialogs; the Editor
    // owns all three, so they last as long as the window can close.
    wireClose(*this, window, commands, *editor->dialogs, m_settings);
    keepFindOptions(window, m_settings);
    commands.setNewWindowOpener([this] { openWindow(); });
    commands.setSharedWindowOpener(
        [this, &window](int shownTop) { openWindow(window.sharedDocument(), shownTop); });

    // The new editor joins the list only at the end, so back() is still the window before it.
    if (!m_editors.empty()) {
        // Beside the newest, as it looks now; its font and its list of recent files.
        const Editor& newest = *m_editors.back();
        window.action(CommandId::ShowToolbar)->setChecked(true);
        window.action(CommandId::ShowStatusBar)->setChecked(true);
        window.resize(newest.window->size());
        QPoint at = newest.window->pos() + QPoint(CascadeStep, CascadeStep);
        if (const QScreen* screen = newest.window->screen()) {
            // Back to the top left corner of the screen once the cascade would leave it.
            const QRect area = screen->availableGeometry();
            // On a 1920 by 1080 screen at (0, 0), an 800 by 600 window after one at (1100, 460)
            // would start at (1132, 492) and end at 1932, past the right edge, so it goes to (0,
            // 0). A window too big to fit anywhere takes the corner and, when the newest is
            // already there, (32, 32).
            if (!area.contains(QRect(at, window.frameGeometry().size()))) {
                at = area.topLeft();
                if (at == newest.window->pos())
                    at += QPoint(CascadeStep, CascadeStep);
            }
        }
        window.move(at);
    }

    // The font is the program's: every window shows the one chosen last, in whichever.
    TreeView& tree = *window.treeView();
    if (const std::optional<QFont>& font = m_preferences.treeFont())
        tree.setTreeFont(*font);
    // With the tree as context, the connection ends when its window goes.
    connect(&m_preferences, &Preferences::treeFontChanged, &tree, [&tree](const QFont& font) {
        if (tree.font() != font)
            tree.setTreeFont(font);
    });
    // Gone once its close is over: the close handler and the command that closed it run
    // from the window itself.
    connect(&window, &MainWindow::closed, this, [this, w = &window] {
        QMetaObject::invokeMethod(
            this, [this, w] { remove(w); }, Qt::QueuedConnection);
    });
    // Every window's Window menu follows this one's name and its activation.
    connect(&window, &MainWindow::nameChanged, this, &Editors::updateWindowMenus);
    connect(&window, &MainWindow::activated, this, [this, w = &window] {
        m_active = w;
        updateWindowMenus();
    });
    // Each Editor stays at its own address when the vector grows, so the references captured above
    // and the one returned hold until remove() erases it.
    m_editors.push_back(std::move(editor));
    updateWindowMenus();
    return *m_editors.back();
}

Editors::Editor& Editors::openWindow(std::shared_ptr<Document> document, int top)
{
    Editor& editor = add(std::move(document), top);
    editor.window->show();
    editor.window->activateWindow();
    return editor;
}

// A closed window stays in the list, hidden, until its queued removal runs; isVisible() leaves it
// out, while a minimized window still counts.
bool Editors::anotherOpen(const MainWindow& window) const
{
    return std::any_of(m_editors.begin(), m_editors.end(), [&window](const auto& other) {
        return other->window.get() != &window && other->window->isVisible();
    });
}

bool Editors::documentShownElsewhere(const MainWindow& window) const
{
    return std::any_of(m_editors.begin(), m_editors.end(), [&window](const auto& other) {
        return other->window.get() != &window && other->window->isVisible() &&
               other->window->sharedDocument() == window.sharedDocument();
    });
}

void Editors::keepEveryTree()
{
    // A pass of its own: with two windows on one document, a label being typed in the second must
    // be in the tree before the first one's turn writes it.
    for (const auto& each : m_editors)
        each->commands->recovery().giveUpWaiting();
    std::vector<const Document*> kept;
    for (const auto& each : m_editors) {
        const Document* document = &each->window->document();
        if (std::find(kept.begin(), kept.end(), document) != kept.end())
            continue;
        kept.push_back(document);
        QString reason;
        each->commands->recovery().keepUnsavedTree(reason);
    }
}

void Editors::remove(MainWindow* window)
{
    const auto at = std::find_if(m_editors.begin(), m_editors.end(), [window](const auto& editor) {
        return editor->window.get() == window;
    });
    // The address is looked up before it is used: if the window was already removed, the first
    // test stops isVisible() from being called on it.
    if (at == m_editors.end() || window->isVisible())
        return;  // shown again meanwhile
    m_editors.erase(at);
    // The window is destroyed by now; only its address is compared.
    if (m_active == window)
        m_active = nullptr;
    updateWindowMenus();
    emit windowGone(int(m_editors.size()));
}

void Editors::updateWindowMenus()
{
    std::vector<WindowName> names;
    for (const auto& each : m_editors)
        names.push_back(each->window->windowName());
    // Captions are matched to windows by position, so `names` follows the order of m_editors.
    const std::vector<WindowCaption> captions = windowCaptions(names);
    for (const auto& each : m_editors) {
        std::vector<MainWindow::WindowChoice> choices;
        for (std::size_t i = 0; i < m_editors.size(); ++i) {
            MainWindow* listed = m_editors[i]->window.get();
            choices.push_back({captions[i], listed == m_active, [this, listed] { raise(listed); }});
        }
        each->window->setWindowList(std::move(choices));
    }
}

void Editors::raise(MainWindow* window)
{
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}  // namespace quendle
