#pragma once
// The main window's study loader, one for the program's run: the landmark lines of a read
// study point into it, and the 3-D channel build works on the channel count it read.
class CStudyFileLoader;

CStudyFileLoader& MainStudyLoader();
