#pragma once

// The record of a follow-up call to a member about one purchase (HFDH).

#include "core/unitofwork.h"
#include "ui/entrypoints/members.h"

#include <QString>

constexpr std::int64_t MemberReplyCodeType = 152;

// The dialog's boxes as typed.
struct FollowUpForm {
    QString content; // 电话内容
    QString reply;   // 会员回复, the chosen name ("" none)
    QString note;    // the note under it
};

// HF: the reply, a blank and the note, trimmed and cut to 200 characters.
QString FollowUpReplyText(const FollowUpForm &form);

// Adds the call's row and its journal row in one unit of work: "||保 存 失
// 败" and nothing kept on a failure.
SaveResult<> Save_HFDH(const FollowUpCallRequest &request, const FollowUpForm &form);
