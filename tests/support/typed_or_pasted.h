#pragma once
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Puts `keys` into the box at its cursor as the clerk would: typed key by
// key, or pasted whole from the clipboard, so a box that stops typing at a
// limit is tried both ways.
inline void typeOrPaste(QLineEdit *box, const QString &keys, bool pasted)
{
    box->setFocus();
    if (pasted) {
        QGuiApplication::clipboard()->setText(keys);
        QTest::keySequence(box, QKeySequence::Paste);
    } else {
        QTest::keyClicks(box, keys);
    }
}
