#pragma once
// The memos the E/WD lower area states to the message list each frame, right after the
// message analysis: fixed memos, IRS alignment, ice detection and nose-wheel steering.

void StateEwdMemos();
