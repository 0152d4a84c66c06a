#pragma once
// Makes the Qt widget of a control from its window class and style.
#include "platform/ui/DialogTemplate.h"

class QObject;
class QWidget;

class ControlFactory {
public:
    static bool IsControlClass(const char* windowClass);
    static QWidget* Create(const DialogItemTemplate& item, QWidget* parent);

    static bool IsRadio(const DialogItemTemplate& item);
    static QObject* NewRadioGroup(QWidget* parent);
    static void AddToRadioGroup(QObject* group, QWidget* button);
};
