#pragma once
// The process-wide pool of free 1024-byte blocks behind the NDR writing streams, so that the
// many short-lived streams do not reach the heap each time. Other sizes go to the heap.

#include <cstdint>

constexpr uint32_t kTmblNdrBlockSize = 1024;
constexpr int kTmblNdrPoolSlots = 5;

uint8_t* tmblNdrTakeBlock(uint32_t size);
void tmblNdrGiveBlock(uint8_t* block, uint32_t size);
// Free blocks held by the pool now.
int tmblNdrPoolCount();
// Frees every pooled block (the pool is also emptied at process end).
void tmblNdrPoolDrain();
