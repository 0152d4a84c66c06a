#pragma once
// Fonts need a Qt GUI application. A process without windows (tests, tools) gets an
// offscreen one the first time it draws text, on which windows can still be opened later;
// a program with windows creates its own first.
void EnsureGuiApplication();
