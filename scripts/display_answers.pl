#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Ends with status 0 where the program would find a display to open its window
# on, by the same rule as the program itself, and 1 where it would not: a
# platform chosen in QT_QPA_PLATFORM; a Wayland compositor answering on
# WAYLAND_DISPLAY (wayland-0 unless set) in XDG_RUNTIME_DIR, or at its path,
# or a connection handed down in WAYLAND_SOCKET; or an X server on DISPLAY
# that accepts a connection with this user's MIT-MAGIC-COOKIE-1 from
# XAUTHORITY (or ~/.Xauthority), or with none. Empty variables count as unset.
# Written in Perl, and only with the modules of perl-base, because that is
# part of every Debian system, and run.sh must ask before it has installed
# anything.
use strict;
use warnings;
use IO::Socket::INET;
use IO::Socket::UNIX;
use Socket qw(SOCK_STREAM inet_ntoa);
use POSIX ();

sub variable {
    my $value = $ENV{ $_[0] };
    return defined $value && $value ne '' ? $value : undef;
}

sub hostname { (POSIX::uname())[1] }

sub unix_socket { IO::Socket::UNIX->new(Type => SOCK_STREAM, Peer => $_[0]) }

sub wayland_answers {
    return 1 if variable('WAYLAND_SOCKET');
    my $path = variable('WAYLAND_DISPLAY') // 'wayland-0';
    if ($path !~ m{^/}) {
        my $runtime = variable('XDG_RUNTIME_DIR') // return 0;
        $path = "$runtime/$path";
    }
    return defined unix_socket($path);
}

# The cookie Xlib and xcb would send: the first MIT-MAGIC-COOKIE-1 entry for
# this host (or any host) and this display number (or any).
sub cookie {
    my ($family, $address, $number) = @_;
    my $file = variable('XAUTHORITY') // (variable('HOME') // '') . '/.Xauthority';
    open my $in, '<:raw', $file or return '';
    local $/;
    my $entries = <$in> // '';
    while (length $entries >= 2) {
        my ($entry_family, @fields) = unpack 'n (n/a)4', $entries;
        last if @fields < 4;
        substr($entries, 0, 2 + 8 + length join '', @fields) = '';
        my ($entry_address, $entry_number, $name, $data) = @fields;
        next unless $name eq 'MIT-MAGIC-COOKIE-1';
        next unless $entry_number eq '' || $entry_number eq $number;
        return $data if $entry_family == 65535
            || ($entry_family == $family && $entry_address eq $address);
    }
    return '';
}

sub x_answers {
    my $display = variable('DISPLAY') // return 0;
    # [PROTOCOL/][HOST]:NUMBER[.SCREEN]
    $display =~ m{^(?:([^/:]*)/)?([^:]*):(\d+)(?:\.\d+)?$} or return 0;
    my ($protocol, $host, $number) = ($1 // '', $2, $3);
    my ($socket, $family, $address);
    if ($protocol eq 'unix' || $host eq '' || $host eq 'unix') {
        # The abstract socket first, as xcb does, then the file.
        $socket = unix_socket("\0/tmp/.X11-unix/X$number") // unix_socket("/tmp/.X11-unix/X$number");
        ($family, $address) = (256, hostname());
    } else {
        $socket = IO::Socket::INET->new(PeerAddr => $host, PeerPort => 6000 + $number, Timeout => 5);
        return 0 unless $socket;
        ($family, $address) = (0, $socket->peeraddr);
        ($family, $address) = (256, hostname()) if inet_ntoa($address) =~ /^127\./;
    }
    return 0 unless $socket;
    my $data = cookie($family, $address, $number);
    my $name = $data eq '' ? '' : 'MIT-MAGIC-COOKIE-1';
    my $pad = sub { "\0" x ((4 - length($_[0]) % 4) % 4) };
    # The connection set-up, big-endian: protocol 11.0 and the authorisation.
    my $request = pack('a2 n n n n x2', 'B', 11, 0, length $name, length $data)
        . $name . $pad->($name) . $data . $pad->($data);
    # A server that never answers counts as none.
    local $SIG{ALRM} = sub { die "no answer\n" };
    alarm 10;
    my $reply = '';
    my $ok = eval {
        $socket->syswrite($request) == length $request or return 0;
        $socket->sysread($reply, 1) == 1 or return 0;
        1;
    };
    alarm 0;
    # 1 is Success; 0 is Failed and 2 Authenticate, both refusals.
    return $ok && $reply eq "\1";
}

exit(variable('QT_QPA_PLATFORM') || wayland_answers() || x_answers() ? 0 : 1);
