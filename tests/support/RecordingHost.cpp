/*
 * Appends each request to its list in call order, keeping duplicates.
 */
#include "tests/support/RecordingHost.h"

void RecordingHost::showInterstitial(const std::string& placement) { interstitials.push_back(placement); }

void RecordingHost::openURL(const std::string& link) { links.push_back(link); }
