#!/usr/bin/env perl
# Part of scripts/check-layers: every INSERT, UPDATE or DELETE of a table by an area must be the
# owner's (the area whose src/db/schema/<area>.cpp describes the table) or a writer that a `table`
# line of scripts/layers.conf names. It sees
#   - a statement naming its table ("UPDATE 紙品資料 …");
#   - a statement whose table is filled in at run time ("UPDATE %1 …"): its table must come from a
#     db::WrittenTables list (`kList(name)` in the statement), whose literal names are checked for
#     the area declaring the list and for the area of each statement using it; a run-time table
#     from anything else fails, except in the files an `everytable` line names;
#   - the tables of a document type (`DocumentType(db::table(…), db::table(…))`), written by the
#     document engine in src/common/core: literal names or a WrittenTables call, nothing else;
#   - the tables of priced documents (`PricedDocumentTables k{…}`) and of record windows
#     (`setTable("…")`), which the engine's re-totals and the record store write.
# src/common may write at run time only in the files an `engine` line names.
# Usage: perl scripts/check-writes.pl scripts/layers.conf   (from the repository's top)
#        perl scripts/check-writes.pl --owners               (each table and the area owning it)
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));
use File::Find;

my $conf = shift @ARGV;
my $listOwners = $conf eq '--owners';
my $bad = 0;
sub fail { print "$_[0]\n"; $bad = 1; }

# ---- the owners -------------------------------------------------------------------------------
# A table is a whole text of a schema file that is no column's name (a column is described
# `{"name", Kind::…}`); it belongs to the area of that schema file, or of the one describing it
# (`{"name", {columns…` or `{"customer's", "vendor's", {columns…`) when several name it.
my %owner;   # table -> area of its schema file
{
    my (%named, %described, %column, %text);
    for my $f (glob 'src/db/schema/*.cpp') {
        local $/;
        open my $h, '<', $f or die $f;
        $text{$f} = <$h>;
        $column{$1} = 1 while $text{$f} =~ /"([^"\s]+)"\s*,\s*Kind::/g;
    }
    for my $f (sort keys %text) {
        (my $area = $f) =~ s{.*/(\w+)\.cpp$}{$1};
        while ($text{$f} =~ /(\{\s*)?"([^"\s%]+)"(?=(\s*,\s*(?:"[^"]+"\s*,\s*)?(?:\{|\w+\())?)/g) {
            my ($opens, $name) = (defined $1 && $3 ? 1 : undef, $2);
            next if $column{$name} || $name !~ /[^\x00-\x7f]|^[A-Z]+$/;
            $named{$name}{$area} = 1;
            $described{$name}{$area} = 1 if defined $opens;
        }
    }
    for my $n (keys %named) {
        my @areas = sort keys %{$named{$n}};
        @areas = sort keys %{$described{$n}} if @areas > 1 && $described{$n};
        $owner{$n} = $areas[0];
    }
}
if ($listOwners) {
    print "$_ $owner{$_}\n" for sort keys %owner;
    exit 0;
}
my (%writers, %tableLine, %everytable, %engine, %header);
my @areas = map { s{^src/}{}r } grep { -d } glob 'src/*';
my %isArea = map { $_ => 1 } @areas;
open my $ch, '<', $conf or die $conf;
while (my $l = <$ch>) {
    next if $l =~ /^\s*(#|$)/;
    my @w = split ' ', $l;
    if ($w[0] eq 'table') {
        fail("$conf:$.: a second `table` line for $w[1] (line $tableLine{$w[1]}): one line names all its writers") if $tableLine{$w[1]};
        $tableLine{$w[1]} = $.;
        fail("$conf:$.: $w[1] is no described table") unless $owner{$w[1]};
        for my $i (2 .. $#w) { last unless $isArea{$w[$i]}; $writers{"$w[1] $w[$i]"} = 1; }
    } elsif ($w[0] eq 'everytable' || $w[0] eq 'engine') {
        fail("$conf:$.: no file $w[1]") unless -f "src/$w[1]";
        ($w[0] eq 'engine' ? \%engine : \%everytable)->{"src/$w[1]"} = 1;
    } else {
        fail("$conf:$.: a second line for $w[0] (line $header{$w[0]}): one line says what it owns") if $header{$w[0]};
        $header{$w[0]} = $.;
    }
}
sub mayWrite {
    my ($table, $area) = @_;
    return $writers{"$table $area"} if $tableLine{$table};
    return !defined $owner{$table} || $owner{$table} eq $area;
}
sub areaOf {
    my $f = shift;
    return 'app' if $f eq 'src/main.cpp';
    return 'common' if $f =~ m{^src/(common|report)/};
    $f =~ m{^src/([^/]+)/} and return $1;
    return '';
}

# ---- the sources ------------------------------------------------------------------------------
my @files;
find(sub { push @files, $File::Find::name if /\.(cpp|h)$/ }, 'src');
@files = sort grep { !m{^src/db/} } @files;
my %text;
for my $f (@files) { local $/; open my $h, '<', $f or die $f; $text{$f} = <$h>; }
sub lineOf { my ($t, $at) = @_; return 1 + (substr($t, 0, $at) =~ tr/\n//); }
# The text from `$at` to the parenthesis or brace that closes the one opening there (texts and
# characters skipped).
sub balanced {
    my ($t, $at) = @_;
    my $open = substr($t, $at, 1);
    my $close = $open eq '(' ? ')' : '}';
    my $depth = 0;
    pos($t) = $at;
    while ($t =~ /\G(?:"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|([(){}])|[^"'(){}]+)/gcs) {
        next unless defined $1;
        ++$depth if $1 eq $open;
        return substr($t, $at, pos($t) - $at) if $1 eq $close && --$depth == 0;
    }
    return substr($t, $at);
}
# The tables a list's initializer names: each entry's first text.
sub listedNames {
    my $init = substr(shift, 1, -1);
    my @names;
    while ($init =~ /\G\s*(\{|[^,{]+)\s*,?/gc) {
        if ($1 eq '{') {
            my $entry = balanced($init, pos($init) - 1);
            pos($init) = pos($init) - 1 + length $entry;
            $init =~ /\G\s*,?/gc;
            push @names, $1 if $entry =~ /"([^"]+)"/;
        } else {
            push @names, $1 if $1 =~ /"([^"]+)"/;
        }
    }
    return @names;
}

# Lists: every declaration of a WrittenTables (or an alias of one) with its literal names.
my %aliases = (WrittenTables => 1);
for my $f (@files) { $aliases{$1} = 1 while $text{$f} =~ /\busing\s+(\w+)\s*=\s*db::WrittenTables\b/g; }
my $listType = '(?:db::)?(?:' . join('|', sort keys %aliases) . ')(?:\s*<[^<>;]*>)?';
my (%lists, %parameters);   # name -> [[file, names…]]; file -> {parameter names}
for my $f (@files) {
    my $t = $text{$f};
    while ($t =~ /\b$listType\s+(\w+)\s*=?\s*(?=\{)/g) {
        my ($name, $at) = ($1, pos($t));
        my @names = listedNames(balanced($t, $at));
        push @{$lists{$name}}, [$f, @names];
        my $area = areaOf($f);
        for my $n (@names) {
            fail("$f:" . lineOf($t, $at) . ": lists $n, which is no described table") unless $owner{$n};
            fail("$f:" . lineOf($t, $at) . ": lists $n as written ($area does not own it)") if $area ne 'common' && !mayWrite($n, $area);
        }
    }
    $parameters{$f}{$1} = 1 while $t =~ /\b$listType\s*&\s*(\w+)\s*[,)]/g;
}
sub namesOf {
    my ($f, $name) = @_;
    return () unless $lists{$name};
    my @here = grep { $_->[0] eq $f } @{$lists{$name}};
    return map { @{$_}[1 .. $#$_] } (@here ? @here : @{$lists{$name}});
}
# The tables a text takes from lists (`kList(`, or a name the function took from one before:
# `const QString t = kList(…)`), and whether it takes any. `$body` is the function's text before it.
sub fromLists {
    my ($f, $t, $body) = @_;
    my ($any, @names) = (0);
    my %taken;
    $body //= '';
    while ($body =~ /\b(\w+)\s*=\s*(\w+)\s*\(/g) { $taken{$1} = $2 if $lists{$2} || $parameters{$f}{$2}; }
    while ($t =~ /\b(\w+)\b(\s*\()?/g) {
        my $list = defined $2 ? $1 : $taken{$1};
        next unless defined $list && ($lists{$list} || $parameters{$f}{$list});
        $any = 1;
        push @names, namesOf($f, $list);
    }
    return ($any, @names);
}
# The text of the function holding `$at`, up to it: from the last line opening a body at the left.
sub bodyBefore {
    my ($t, $at) = @_;
    my $from = rindex($t, "\n{\n", $at);
    return substr($t, $from < 0 ? 0 : $from, $at - ($from < 0 ? 0 : $from));
}

for my $f (@files) {
    my $t = $text{$f};
    my $area = areaOf($f);
    my $where = sub { "$f:" . lineOf($t, $_[0]) };
    # Statements.
    while ($t =~ /\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)(?:\s|"\s*")+([^\s(,"'\x27;)]+|"\s*\+)/g) {
        my ($table, $at) = ($1, $-[0]);
        if ($table =~ /^%\d$|^"/) {
            next if $everytable{$f};
            if ($area eq 'common') {
                fail($where->($at) . ": writes a table filled in at run time (only the engines of layers.conf do)") unless $engine{$f};
                next;
            }
            my $end = index($t, ';', $at);
            my ($any, @names) = fromLists($f, substr($t, $at, ($end < 0 ? length $t : $end) - $at), bodyBefore($t, $at));
            fail($where->($at) . ": writes a table filled in at run time that comes from no db::WrittenTables list") unless $any;
            for my $n (@names) { fail($where->($at) . ": writes $n through a list ($area does not own it)") unless mayWrite($n, $area); }
        } elsif ($owner{$table} && $area ne 'common' && !mayWrite($table, $area)) {
            fail($where->($at) . ": writes $table ($area does not own it)");
        }
    }
    next if $area eq 'common';
    # Document types: the tables the document engine writes for them.
    while ($t =~ /\bDocumentType\s*(?=\()/g) {
        my $at = pos($t);
        my $args = balanced($t, $at);
        next if $args =~ /^\(\s*const\b/ || $args eq '()';   # a declaration, not the base's construction
        my @literal = grep { $owner{$_} } ($args =~ /"([^"]+)"/g);
        my ($any, @named) = fromLists($f, $args);
        fail($where->($at) . ": a document type whose tables are neither named nor from a db::WrittenTables list") unless @literal || $any;
        for my $n (@literal, @named) { fail($where->($at) . ": a document type writes $n ($area does not own it)") unless mayWrite($n, $area); }
    }
    # Priced documents re-totalled by the engine, and record windows written by the record store.
    while ($t =~ /\bPricedDocumentTables\s+\w+\s*(?=\{)|\bsetTable\s*(?=\()/g) {
        my $at = pos($t);
        my $args = balanced($t, $at);
        my @names = grep { $owner{$_} } ($args =~ /"([^"]+)"/g);
        @names = @names[0 .. 1] if @names > 2;
        for my $n (@names) { fail($where->($at) . ": writes $n through the engine ($area does not own it)") unless mayWrite($n, $area); }
    }
}
exit $bad;
