#pragma once
// The x-ray scope layer and the map, as the examination frame needs them.
#include "shared/ExamFrame.h"

// Shared by the three examination scenes.
const ExamLinks& examLinks();
