#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QObject;

// One command of the program: what the user sees and what it does.
struct Command {
    int nId = 0;
    QString strText;   // menu text, mnemonic and shortcut text included
    QString strPrompt; // status-bar prompt, then "\n" and the tooltip; either part may be empty
    QList<QKeySequence> keys;
    QString strIcon;               // resource path of the toolbar and menu picture; empty for none
    std::function<void()> handler; // empty: the command has no behaviour yet
    std::function<bool()> isEnabled; // empty: always enabled
    std::function<bool()> isChecked; // empty: never shows a check mark
};

// The commands keyed by id. Each entry carries its handler and its enable and check rules, so
// re-evaluating every rule is one call.
class CCommandTable {
public:
    // Makes the action (owned by parent) and wires its handler. beforeRun runs before every
    // handler, which runs only when it returns true; afterRun runs after every handler.
    QAction* Add(Command command, QObject* parent, const std::function<bool()>& beforeRun,
                 const std::function<void()>& afterRun);
    QAction* Action(int nId) const;
    void Update() const;

private:
    struct Entry {
        QAction* pAction;
        std::function<bool()> isEnabled;
        std::function<bool()> isChecked;
    };
    std::map<int, Entry> m_entries;
};
