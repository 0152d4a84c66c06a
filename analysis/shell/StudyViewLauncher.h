#pragma once
// Runs the study view modally for the patient, study type and catheter chosen in the program;
// the navigation panel's examination button calls it after the user confirmed.
class CWnd;

void RunStudyView(CWnd* parent);
