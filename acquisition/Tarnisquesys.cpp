// The acquisition program: the application object of the shell runs the main window.
#include "acquisition/shell/TESTApp.h"

CTESTApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
