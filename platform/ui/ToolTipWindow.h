#pragma once
// The tool-tip window of a tool bar: a small window of its own over the other windows, shown
// beside the pointer while it rests on a button. A tool-tip request names it (hwndFrom).
#include <QLabel>

class QTimer;

class ToolTipWindow : public QLabel {
public:
    explicit ToolTipWindow(QWidget* owner);
    // Shows the text below the screen point; an empty text hides the window.
    void ShowAt(const QPoint& global, const QString& text);

    // The pointer left `widget`, or pressed a button on it: the window goes.
    void Follow(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* m_timer;
};
