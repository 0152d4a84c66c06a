#pragma once
// A map of what is on screen, for tests that drive the programs with real input: with
// MANOMETRY_UI_MAP=FILE set, FILE is kept up to date with one line per visible top-level
// window and one per visible control of it. The input itself stays real; the map only tells
// where things are. While FILE.pause exists the map is left as it is. Lines are tab-separated:
//   W  window-id  x  y  width  height  kind  title   (kind: window, modal, box, menu)
//   C  id  kind  enabled  x  y  width  height  text       (relative to the window above)
// A list's rows are "row3" or "item3" of the list's ID, their cells joined by '|'; the popup
// list of a combo box is a menu window whose rows are "item3".
#include <QObject>
#include <QString>

class QTimer;
class QWidget;

class UiMap : public QObject {
public:
    explicit UiMap(const QString& file);
    // Starts the map when the environment names a file; does nothing otherwise.
    static void StartFromEnvironment();
    // The map's text for the windows shown now.
    static QString Describe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write();

    QString m_file;
    QString m_written;
    QTimer* m_timer;
    QTimer* m_soon;
};
