#pragma once
// Fonts need a Qt GUI application. A process without windows (tests, tools) gets an
// offscreen one the first time it draws text; a program with windows creates its own first.
void EnsureGuiApplication();
