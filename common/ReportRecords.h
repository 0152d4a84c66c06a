#pragma once
// Argument records that the report builders hand to the report libraries by value. Texts
// are zero-terminated GBK characters that the library only reads during the call.
#include "platform/gdi/GdiTypes.h"

// The patient, in the report libraries' own field order.
struct personinfo {
    const char* patientId;
    const char* name;
    const char* gender;
    const char* age;
    const char* height;
    const char* inpatientNo;
    const char* studyDate;
    const char* complaint;
    const char* weight;
    const char* birthDate;
    const char* married;
    const char* address;
    const char* contact;
    const char* remark;
    const char* department;
    const char* bedNo;
    const char* requestNo;
    const char* outpatientNo;
    const char* recordNo;
    const char* idCardNo;
    const char* queueNo;
    const char* execState;
    const char* requestDate;
    const char* visitCount;
};

// The fields of personinfo in their order.
inline constexpr const char* personinfo::*kPersonInfoFields[24] = {
    &personinfo::patientId,  &personinfo::name,        &personinfo::gender,    &personinfo::age,
    &personinfo::height,     &personinfo::inpatientNo, &personinfo::studyDate, &personinfo::complaint,
    &personinfo::weight,     &personinfo::birthDate,   &personinfo::married,   &personinfo::address,
    &personinfo::contact,    &personinfo::remark,      &personinfo::department, &personinfo::bedNo,
    &personinfo::requestNo,  &personinfo::outpatientNo, &personinfo::recordNo, &personinfo::idCardNo,
    &personinfo::queueNo,    &personinfo::execState,   &personinfo::requestDate, &personinfo::visitCount,
};

// The feature pictures of a report and the description of each, in the same order.
struct esopicture {
    int count;
    HBITMAP* bitmaps;
    const char* const* texts;
};

// A ten-entry table of the anorectal report header.
struct reportheadertable {
    int count;
    const char* names[10];
    float values[10];
};

// Header of the anorectal reports.
struct esoreportheader {
    const char* texts[20];
    reportheadertable tableA;
    const char* texts41[6];  // texts 41 to 46; index 3 is text 44, the diagnosis
    reportheadertable tableB;
    reportheadertable tableC;
    int matrixCatheter;      // low byte: 1 for a 3-D catheter
};
