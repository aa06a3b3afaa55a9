#include "CTargetTracking.h"

uint16_t CTargetTracking::m_usTargetID = 0;
int16_t CTargetTracking::pnTar2Cand[kMaxAssociations];
int16_t CTargetTracking::pnCand2Tar[kMaxAssociations];

void CTargetTracking::TargetTracking(CIPTargetArray&, const CRegion*, uint8_t) {}
void CTargetTracking::Target2CandAssociation(int16_t*, int16_t*, CIPTargetArray&, const CRegion*, uint8_t) {}
