#pragma once
// The per-mark results as a closing topography window leaves them: no oesophageal record
// set by hand, the oesophageal, ODDI and duodenal records of such a study reset whole, the
// anorectal results cleared and the colonic records left alone.
void ResetStudyResults();
