#pragma once
// Work on the channels of a study that touches only each channel's own rows, spread over a few
// threads. The calls for one channel run in one thread; an exception of any channel is thrown
// again in the caller once every thread has stopped.
#include <functional>

void ForEachChannel(int channels, const std::function<void(int)>& work);
// The threads ForEachChannel runs `channels` on (0 for none).
unsigned ChannelThreads(int channels);
// At most this many threads from now on (1: the caller's thread alone); 0 lifts the limit.
void LimitChannelThreads(unsigned threads);
