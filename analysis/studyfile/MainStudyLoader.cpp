/*
 * Creates the loader at the first call and returns that same object afterwards.
 */
#include "analysis/studyfile/MainStudyLoader.h"

#include "analysis/studyfile/StudyFileLoader.h"

CStudyFileLoader& MainStudyLoader()
{
    static CStudyFileLoader loader;
    return loader;
}
