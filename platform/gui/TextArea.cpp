/*
 * Wraps a QPlainTextEdit as a scrolling multi-line text control whose vertical scroll bar value
 * serves as the line-based scroll position. Text enters through setText or AppendText, and both
 * end with trimLines, which drops the oldest lines whenever MaxLineCount is above 0;
 * setMaxLineCount trims at once too. Each method fetches the widget through edit(); with none
 * attached, a setter does nothing and a getter answers an empty string or 0.
 */
#include "platform/gui/TextArea.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

QPlainTextEdit* edit(const TextArea& a) {
    return static_cast<QPlainTextEdit*>(detail::NativeBridge::widget(a));
}

}  // namespace

TextArea::TextArea() {
    auto* w = new QPlainTextEdit;
    // The vertical bar is always shown; wrapping at the widget's width takes the place of
    // horizontal scrolling.
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    detail::NativeBridge::adopt(*this, w);
}

String TextArea::Text() const {
    auto* w = edit(*this);
    return w ? detail::NativeBridge::fromQString(w->toPlainText()) : String();
}

void TextArea::setText(const String& text) {
    if (auto* w = edit(*this)) {
        w->setPlainText(detail::NativeBridge::toQString(text));
        trimLines();
    }
}

void TextArea::AppendText(const String& text) {
    auto* w = edit(*this);
    // Empty text returns early, so nothing is inserted and no trim runs.
    if (!w || text.isEmpty()) return;
    // A separate cursor at the end, so the user's caret and selection stay where they were.
    QTextCursor cursor(w->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(detail::NativeBridge::toQString(text));
    trimLines();
}

int TextArea::ScrollPosition() const {
    auto* w = edit(*this);
    return w ? w->verticalScrollBar()->value() : 0;
}

void TextArea::setScrollPosition(int line) {
    if (auto* w = edit(*this)) {
        // At or past the maximum the caret is moved to the end as well; setValue then clamps the
        // value to the maximum.
        if (line >= w->verticalScrollBar()->maximum()) {
            // Keep the caret at the end too, so the view stays there when the area is laid out.
            QTextCursor end(w->document());
            end.movePosition(QTextCursor::End);
            w->setTextCursor(end);
        }
        w->verticalScrollBar()->setValue(line);
    }
}

int TextArea::ScrollPositionMax() const {
    auto* w = edit(*this);
    return w ? w->verticalScrollBar()->maximum() : 0;
}

void TextArea::setTextSize(int pixels) {
    textSize_ = pixels;
    if (auto* w = edit(*this)) {
        QFont f = w->font();
        // A size of 0 or below goes back to a default font, discarding any other font change on
        // the area.
        if (pixels > 0) {
            f.setPixelSize(pixels);
        } else {
            f = QFont();
        }
        w->setFont(f);
    }
}

void TextArea::setTextColor(Color c) {
    detail::NativeBridge::setTextColor(edit(*this), c);
}

void TextArea::setBackColor(Color c) {
    detail::NativeBridge::setBaseColor(edit(*this), c);
}

void TextArea::setMaxLineCount(int lines) {
    maxLines_ = lines;
    trimLines();
}

void TextArea::trimLines() {
    auto* w = edit(*this);
    if (!w || maxLines_ <= 0) return;
    QTextDocument* doc = w->document();
    // A text that ends with a line end has an empty last block, which is no line.
    int lines = doc->blockCount();
    // A block's length counts its closing separator, so an empty block has length 1; "a\nb\n" has
    // 3 blocks with the last empty, giving 2 lines, and an empty document gives 0.
    if (doc->lastBlock().length() <= 1) --lines;
    const int excess = lines - maxLines_;
    if (excess <= 0) return;
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::Start);
    // Selects from the start across `excess` whole blocks, line ends included; with 5 lines and a
    // limit of 3, the first 2 lines are removed.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
}

}  // namespace pf
