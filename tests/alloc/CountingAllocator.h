#pragma once

// This test binary replaces the global allocation functions with counting ones (CountingAllocator.cpp).
namespace engine::testing {

// Allocations made by this process so far.
long AllocationCount();

}  // namespace engine::testing
