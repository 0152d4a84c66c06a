#pragma once
// Work on the channels of a study that touches only each channel's own rows, spread over a few
// threads. The calls for one channel run in one thread; an exception of any channel is thrown
// again in the caller once every thread has stopped.
#include <functional>

void ForEachChannel(int channels, const std::function<void(int)>& work);
