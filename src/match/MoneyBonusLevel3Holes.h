#pragma once

#include "match/MoneyBonusLevel.h"

// The bonus stage with three money holes of its own in place of a board.
class MoneyBonusLevel3Holes : public MoneyBonusLevel {
public:
    void StartGame() override;
};
