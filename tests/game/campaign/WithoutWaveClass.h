#pragma once
// A build without the wave class of one campaign row, for as long as it lives: the class keeps
// its row in the class table but can make no object, so the controller finds no wave there as
// it does at a row this build does not have yet.
#include <cstdint>

#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/campaign/WaveTable.h"

class WithoutWaveClass {
 public:
  explicit WithoutWaveClass(int32_t wave)
      : waveClass(RuntimeClassManager::getInstance()->findByName(WaveTable::row(wave).className)) {
    if (waveClass) {
      factory = waveClass->objectFactory;
      waveClass->objectFactory = nullptr;
    }
  }
  ~WithoutWaveClass() {
    if (waveClass) waveClass->objectFactory = factory;
  }
  WithoutWaveClass(const WithoutWaveClass&) = delete;
  WithoutWaveClass& operator=(const WithoutWaveClass&) = delete;

 private:
  RuntimeClass* waveClass;
  RuntimeClass::ObjectFactory factory = nullptr;
};
